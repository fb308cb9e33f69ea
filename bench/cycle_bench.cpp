// The measurement cycle on the real TickTimer set-up (a precise 50 ms QTimer) and the steady clock,
// with the simulated instrument: per run the points taken, the due times given up, how late
// point k is against due time k, and how late the ticks come after the run's 50 ms grid, idle
// and with one core kept busy by a spinning thread. The window run does the same through the
// main window with its graph and table, and reports the slowest tick and the CPU time of the GUI
// thread as a percentage of the run's wall time. The first window run of a process is the one a
// user meets after starting the program; later repetitions find Qt's caches warm. Figures are
// counters, in milliseconds.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <thread>
#include <vector>

#include "QtBenchMain.h"
#include "Quantile.h"
#include "acquisition/RunParameters.h"
#include "acquisition/ui/MeasureWiring.h"
#include "app/ui/WindowProgram.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MeasurementCycle.h"
#include "core/ui/ActionSet.h"
#include "core/ui/MainWindow.h"
#include "graph/GraphView.h"
#include "graph/LabelFormat.h"
#include "graph/ui/GraphWiring.h"
#include "platform/SteadyClock.h"

namespace {

using namespace velora;

void Report(benchmark::State& bs, const char* name, const std::vector<double>& v) {
    const std::string n(name);
    bs.counters[n + "_min"] = Quantile(v, 0.0);
    bs.counters[n + "_med"] = Quantile(v, 0.5);
    bs.counters[n + "_p95"] = Quantile(v, 0.95);
    bs.counters[n + "_p99"] = Quantile(v, 0.99);
    bs.counters[n + "_max"] = Quantile(v, 1.0);
}

// Keeps one core busy while it lives.
class CoreLoad {
  public:
    explicit CoreLoad(bool on) {
        if (!on)
            return;
        m_thread = std::thread([this] {
            volatile std::uint64_t n = 0;
            while (!m_stop.load(std::memory_order_relaxed))
                n = n + 1;
        });
    }
    ~CoreLoad() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

  private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

double ThreadCpuMs() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

void ReportPoints(benchmark::State& bs, const core::AppState& state, std::int64_t intervalMs) {
    // Point k is due (k - 1) intervals after the start. Its lateness is measured against that
    // due time, not against the nearest earlier grid point: after a stall the cycle gives up
    // the due times it missed, and every later point is then a whole interval or more late
    // against its own due time, which is what a reader of the table sees.
    const auto step = static_cast<double>(intervalMs);
    const std::uint32_t n = state.Store.PointCount;
    std::vector<double> late;
    double firstLateK = 0;
    for (std::uint32_t k = 1; k <= n; ++k) {
        const double ms = 1000.0 * state.Store.XData[k] - step * (k - 1);
        late.push_back(ms);
        if (firstLateK == 0 && ms > 5.0)
            firstLateK = k;
    }
    Report(bs, "late", late);
    bs.counters["points"] = n;
    // The due time the last point was taken for, counted from 1, less the points taken.
    const double lastDue =
        n == 0 ? 0.0 : std::floor(1000.0 * state.Store.XData[n] / step + 1e-9) + 1.0;
    bs.counters["given_up"] = std::max(0.0, lastDue - n);
    bs.counters["first_late_k"] = firstLateK;
}

double ThreadCpuMsPrecise() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Lets the event loop run for a while, as it does while a user reads the window.
void SettleEvents() {
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
}

// Measures the GUI thread's CPU time in each tick of the cycle and between ticks (the paints
// and layouts a tick causes), which a loaded machine does not inflate as it does wall time: work
// the program does itself at the start of a run shows in the first figures, whatever else runs.
// The wall time of the slowest tick shows how long the thread was kept from running. The first
// timer tick comes after "Mål", which takes the run's first reading itself.
class TimedRunControl final {
  public:
    explicit TimedRunControl(core::MeasurementCycle& cycle) : m_cycle(cycle) {}
    // After "Mål", which takes the run's first reading itself.
    void Started() { m_lastEnd = ThreadCpuMsPrecise(); }
    void Tick(core::AppState& state) {
        const auto wallStart = std::chrono::steady_clock::now();
        const double start = ThreadCpuMsPrecise();
        m_slowestBetween = std::max(m_slowestBetween, start - m_lastEnd);
        if (m_ticks == 0)
            m_firstBetween = start - m_lastEnd;
        m_cycle.Tick(state);
        m_lastEnd = ThreadCpuMsPrecise();
        ++m_ticks;
        const double cpu = m_lastEnd - start;
        if (m_ticks == 1)
            m_firstTick = cpu;
        m_slowestTick = std::max(m_slowestTick, cpu);
        m_slowestWall = std::max(m_slowestWall, std::chrono::duration<double, std::milli>(
                                                    std::chrono::steady_clock::now() - wallStart)
                                                    .count());
    }
    void Report(benchmark::State& bs) const {
        bs.counters["tick1_cpu_ms"] = m_firstTick;
        bs.counters["between1_cpu_ms"] = m_firstBetween;
        bs.counters["tick_cpu_max_ms"] = m_slowestTick;
        bs.counters["between_cpu_max_ms"] = m_slowestBetween;
        bs.counters["tick_wall_max_ms"] = m_slowestWall;
    }

  private:
    core::MeasurementCycle& m_cycle;
    int m_ticks = 0;
    double m_lastEnd = 0.0;
    double m_firstTick = 0.0;
    double m_firstBetween = 0.0;
    double m_slowestTick = 0.0;
    double m_slowestBetween = 0.0;
    double m_slowestWall = 0.0;
};

// Arguments: interval in ms, points, one core loaded (0/1).
void BM_SimulatedRun(benchmark::State& bs) {
    const std::int64_t intervalMs = bs.range(0);
    const auto points = static_cast<std::int32_t>(bs.range(1));
    for (auto _ : bs) {
        CoreLoad load(bs.range(2) != 0);
        core::AppState state;
        platform::SteadyClock clock;
        state.InstallClock(clock);
        core::MeasurementCycle cycle;
        state.RunControl().Tick.Fill([&cycle](core::AppState& s) { cycle.Tick(s); });
        state.RunControl().StopRun.Fill([&cycle](core::AppState& s) { cycle.StopRun(s); });
        state.Shell.SimulationOn = 1;
        state.Run.Interval = static_cast<double>(intervalMs) / 1000.0;
        state.Store.MaxPoints = points;
        cycle.PrepareRun(state);

        std::vector<double> lateness;
        QEventLoop loop;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        // As TickTimer does: each tick sets the next one on the run's 50 ms grid.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            const std::int64_t since = clock.NowMs() - state.Run.RunStartMs;
            lateness.push_back(static_cast<double>(since % 50));
            state.RunControl().Tick(state);
            if (!state.Run.TimerEnabled)
                loop.quit();
            timer.start(static_cast<int>(core::MsToNextTick(state)));
        });
        cycle.StartRun(state);
        timer.start(static_cast<int>(core::MsToNextTick(state)));
        loop.exec();
        timer.stop();
        ReportPoints(bs, state, intervalMs);
        Report(bs, "tick_late", lateness);
    }
}

BENCHMARK(BM_SimulatedRun)
    ->Args({50, 300, 0})
    ->Args({100, 300, 0})
    ->Args({1000, 30, 0})
    ->Args({50, 300, 1})
    ->Args({100, 300, 1})
    ->Args({1000, 30, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The whole window: TickTimer, the graph's live points, the table rows and the status bar.
// Arguments: interval in ms, points, one core loaded (0/1), the table and meter windows open
// (0/1).
void BM_WindowRun(benchmark::State& bs) {
    const std::int64_t intervalMs = bs.range(0);
    const auto points = static_cast<std::int32_t>(bs.range(1));
    for (auto _ : bs) {
        CoreLoad load(bs.range(2) != 0);
        platform::SteadyClock clock;
        core::AppState state;
        state.InstallClock(clock);
        app::ui::WindowProgram program(state);
        core::MeasurementCycle& cycle = program.Logic().Cycle;
        core::ui::MainWindow& window = program.Window();
        // The tick goes through the timing wrapper instead of straight to the cycle.
        TimedRunControl timed(cycle);
        state.RunControl().Tick.Clear();
        state.RunControl().Tick.Fill([&timed](core::AppState& s) { timed.Tick(s); });
        window.show();
        window.Actions().Get(core::Act::SimulationToggle)->trigger();

        acquisition::RunParameterForm form =
            acquisition::LoadRunParameterForm(state, {}, QTime::currentTime());
        form.Time = graph::FixedText(static_cast<double>(intervalMs) / 1000.0, 2, QLatin1Char('.'));
        form.MaxCount = core::IntegerText(points);
        acquisition::ApplyRunParameters(state, form, {}, QDateTime::currentDateTime());
        cycle.PrepareRun(state);
        window.ShowFace();
        if (bs.range(3) != 0) {
            window.Actions().Get(core::Act::ShowTable)->trigger();
            window.Actions().Get(core::Act::Meter)->trigger();
        }
        // The user presses "Mål" after the window has shown the measuring face.
        SettleEvents();

        const double cpuBefore = ThreadCpuMs();
        const std::int64_t wallBefore = clock.NowMs();
        const double startCpu = ThreadCpuMsPrecise();
        window.Actions().Get(core::Act::StartRun)->trigger();
        timed.Started();
        // "Mål" itself: the run-start axes, the first request and the window's states.
        bs.counters["start_cpu_ms"] = ThreadCpuMsPrecise() - startCpu;
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!state.Run.TimerEnabled)
                loop.quit();
        });
        poll.start(20);
        loop.exec();
        const double cpu = ThreadCpuMs() - cpuBefore;
        const auto wall = static_cast<double>(clock.NowMs() - wallBefore);
        bs.counters["cpu_pct"] = wall > 0 ? 100.0 * cpu / wall : 0.0;
        ReportPoints(bs, state, intervalMs);
        timed.Report(bs);
    }
}

BENCHMARK(BM_WindowRun)
    ->Args({50, 300, 0, 0})
    ->Args({50, 300, 1, 0})
    ->Args({50, 300, 0, 1})
    ->Args({50, 300, 1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks<QApplication>(argc, argv);
}
