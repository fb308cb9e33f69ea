// Start-up of the main window. In process, on the offscreen platform: the state, the window with
// its menus, panels and tool windows, the settings, and the first paint. And the whole process
// as a user waits for it: the program started on an X display (scripts/bench runs this one
// under Xvfb) until its main window first shows something painted, watched from outside; and a
// bare Qt Widgets window started and watched the same way, the floor for any such program. Beside
// the wall time, the CPU the started process used (its own and its threads'), which tells work
// from waiting.

#include <benchmark/benchmark.h>

#ifdef VELORA_HAVE_XCB
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#endif

#include "QtBenchMain.h"

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/ui/MainWindow.h"

namespace {

void BM_MainWindowToFirstPaint(benchmark::State& bs) {
    for (auto _ : bs) {
        velora::core::AppState state;
        velora::core::ui::MainWindow form(state);
        form.show();
        QApplication::processEvents();
        const QPixmap painted = form.grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
}
BENCHMARK(BM_MainWindowToFirstPaint)->Unit(benchmark::kMillisecond);

#ifdef VELORA_HAVE_XCB

// A colour the program never paints: the root window is filled with it, and the program's
// window shows it until its first paint (its windows have no background of their own).
constexpr std::uint32_t kUnpainted = 0xFF00FF;

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

class Display {
  public:
    Display() : m_c(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(m_c))
            return;
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        const std::uint32_t values[] = {kUnpainted, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        xcb_change_window_attributes(m_c, m_screen->root, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                                     values);
        xcb_clear_area(m_c, 0, m_screen->root, 0, 0, 0, 0);
        xcb_flush(m_c);
    }
    ~Display() { xcb_disconnect(m_c); }
    bool Usable() const { return m_screen != nullptr && m_screen->root_depth >= 24; }

    // The next top-level window mapped whose name starts with title; 0 when the child ended or
    // nothing came within the time-out.
    xcb_window_t WaitForMappedWindow(pid_t child, const std::string& title,
                                     std::chrono::steady_clock::time_point until) {
        while (std::chrono::steady_clock::now() < until) {
            ReplyPtr<xcb_generic_event_t> e(xcb_poll_for_event(m_c), &std::free);
            if (!e) {
                if (waitpid(child, nullptr, WNOHANG) == child)
                    return 0;
                usleep(100);
                continue;
            }
            if ((e->response_type & 0x7F) != XCB_MAP_NOTIFY)
                continue;
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(e.get());
            if (NameOf(map->window).rfind(title, 0) == 0)
                return map->window;
        }
        return 0;
    }

    // One pixel of the window, or kUnpainted when it cannot be read.
    std::uint32_t Pixel(xcb_window_t w, std::int16_t x, std::int16_t y) {
        ReplyPtr<xcb_get_image_reply_t> r(
            xcb_get_image_reply(
                m_c, xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, x, y, 1, 1, ~0u), nullptr),
            &std::free);
        if (!r || xcb_get_image_data_length(r.get()) < 4)
            return kUnpainted;
        std::uint32_t p = 0;
        std::memcpy(&p, xcb_get_image_data(r.get()), 4);
        return p & 0xFFFFFF;
    }

    std::pair<int, int> Size(xcb_window_t w) {
        ReplyPtr<xcb_get_geometry_reply_t> g(
            xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr), &std::free);
        return g ? std::pair<int, int>{g->width, g->height} : std::pair<int, int>{0, 0};
    }

  private:
    std::string NameOf(xcb_window_t w) {
        ReplyPtr<xcb_get_property_reply_t> p(
            xcb_get_property_reply(
                m_c, xcb_get_property(m_c, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 64), nullptr),
            &std::free);
        if (!p)
            return {};
        return std::string(static_cast<const char*>(xcb_get_property_value(p.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(p.get())));
    }

    xcb_connection_t* m_c;
    xcb_screen_t* m_screen = nullptr;
};

pid_t StartProgram(std::string program, const QTemporaryDir& home) {
    const std::string homeEnv = "HOME=" + home.path().toStdString();
    const std::string configEnv = "XDG_CONFIG_HOME=" + home.path().toStdString();
    std::vector<std::string> env = {homeEnv, configEnv, "QT_QPA_PLATFORM=xcb"};
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string s(*e);
        if (s.rfind("HOME=", 0) != 0 && s.rfind("XDG_CONFIG_HOME=", 0) != 0 &&
            s.rfind("QT_QPA_PLATFORM=", 0) != 0)
            env.push_back(s);
    }
    std::vector<char*> envp;
    for (std::string& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The settings are looked up in the current folder first: an empty one, so that every start
    // finds the same (none).
    const QByteArray cwd = home.path().toLocal8Bit();
    posix_spawn_file_actions_addchdir_np(&actions, cwd.constData());
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

double CpuMsOfChildren() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void ProcessToFirstPaint(benchmark::State& bs, const std::string& program,
                         const std::string& title) {
    Display display;
    if (!display.Usable()) {
        bs.SkipWithError("needs an X display of depth 24 (scripts/bench runs this under Xvfb)");
        return;
    }
    QTemporaryDir home;
    double mappedMs = 0.0;
    double cpuMs = 0.0;
    for (auto _ : bs) {
        const double cpuBefore = CpuMsOfChildren();
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = StartProgram(program, home);
        if (child < 0) {
            bs.SkipWithError("the program could not be started");
            return;
        }
        const auto until = start + std::chrono::seconds(10);
        const xcb_window_t w = display.WaitForMappedWindow(child, title, until);
        bool painted = false;
        if (w != 0) {
            mappedMs +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            const auto [width, height] = display.Size(w);
            // The middle of the window: the graph's picture, white once painted.
            while (!painted && std::chrono::steady_clock::now() < until) {
                painted = display.Pixel(w, static_cast<std::int16_t>(width / 2),
                                        static_cast<std::int16_t>(height / 2)) != kUnpainted;
                if (!painted)
                    usleep(100);
            }
        }
        const auto end = std::chrono::steady_clock::now();
        // Ended at once, so that its CPU is that of the start (the little it does after the
        // paint and on the way out included).
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        cpuMs += CpuMsOfChildren() - cpuBefore;
        if (!painted) {
            bs.SkipWithError("the main window did not paint within 10 s");
            return;
        }
        bs.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    // When the window was mapped, before its first paint.
    bs.counters["mapped_ms"] = benchmark::Counter(mappedMs, benchmark::Counter::kAvgIterations);
    // The started process's CPU, user and system, its threads' included.
    bs.counters["child_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}

void BM_ProcessToFirstPaint(benchmark::State& bs) {
    ProcessToFirstPaint(bs, VELORA_PROGRAM, "Velora");
}
BENCHMARK(BM_ProcessToFirstPaint)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_BareWindowToFirstPaint(benchmark::State& bs) {
    ProcessToFirstPaint(bs, VELORA_BARE_WINDOW, "Bare window");
}
BENCHMARK(BM_BareWindowToFirstPaint)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

#endif

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks<QApplication>(argc, argv);
}
