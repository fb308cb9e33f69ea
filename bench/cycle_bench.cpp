// The measurement cycle on the real TickTimer set-up (a precise 50 ms QTimer) and the steady clock,
// with the simulated instrument: how far each point's x lies past its due time, and how late
// the ticks come after the run's 50 ms grid, idle and with one core kept busy by a spinning
// thread. The window run does the same through the main window with its graph and table, and
// reports the CPU time of the GUI thread as a percentage of the run's wall time. Figures are
// counters, in milliseconds.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "QtBenchMain.h"
#include "acquisition/RunParameters.h"
#include "acquisition/ui/MeasureWiring.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MeasurementCycle.h"
#include "core/ui/ActionSet.h"
#include "core/ui/MainWindow.h"
#include "graph/GraphView.h"
#include "graph/LabelFormat.h"
#include "graph/ui/GraphWiring.h"
#include "platform/SteadyClock.h"
#include "table/ui/InstallTableWindow.h"

namespace {

using namespace velora;

double Quantile(std::vector<double> v, double q) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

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
    // How far each point lies past the due time it was taken for (a multiple of the interval
    // from the start; after a stall the missed due times are given up, so that is not always
    // (k - 1) * interval).
    std::vector<double> xError;
    const auto step = static_cast<double>(intervalMs);
    for (std::uint32_t k = 1; k <= state.Store.PointCount; ++k) {
        const double x = 1000.0 * state.Store.XData[k];
        xError.push_back(x - step * std::floor(x / step + 1e-9));
    }
    Report(bs, "x_err", xError);
    bs.counters["points"] = state.Store.PointCount;
}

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
        state.InstallRunControl(cycle);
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
// Arguments: interval in ms, points, one core loaded (0/1).
void BM_WindowRun(benchmark::State& bs) {
    const std::int64_t intervalMs = bs.range(0);
    const auto points = static_cast<std::int32_t>(bs.range(1));
    for (auto _ : bs) {
        CoreLoad load(bs.range(2) != 0);
        platform::SteadyClock clock;
        core::AppState state;
        core::MeasurementCycle cycle;
        state.InstallClock(clock);
        state.InstallRunControl(cycle);
        core::ui::MainWindow window(state);
        const auto graph = graph::ui::InstallGraph(state, window);
        table::ui::InstallTableWindow(state, window);
        const auto wiring = acquisition::ui::InstallMeasurement(state, window, cycle);
        window.show();
        window.Actions().Get(core::Act::SimulationToggle)->trigger();

        acquisition::RunParameterForm form =
            acquisition::LoadRunParameterForm(state, {}, QTime::currentTime());
        form.Time = graph::FixedText(static_cast<double>(intervalMs) / 1000.0, 2, QLatin1Char('.'));
        form.MaxCount = core::IntegerText(points);
        acquisition::ApplyRunParameters(state, form, {}, QDateTime::currentDateTime());
        cycle.PrepareRun(state);
        window.ShowFace();

        const double cpuBefore = ThreadCpuMs();
        const std::int64_t wallBefore = clock.NowMs();
        window.Actions().Get(core::Act::StartRun)->trigger();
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
    }
}

BENCHMARK(BM_WindowRun)
    ->Args({50, 300, 0})
    ->Args({50, 300, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks<QApplication>(argc, argv);
}
