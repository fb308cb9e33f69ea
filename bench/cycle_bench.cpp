// The measurement cycle on the real Timer1 set-up (a precise 50 ms QTimer) and the steady clock,
// with the simulated instrument: how far each point's x lies from k * interval, and how late
// the ticks come. Run idle and with a core loaded; the figures are counters, in milliseconds.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "QtBenchMain.h"
#include "core/AppState.h"
#include "core/MeasurementCycle.h"
#include "platform/SteadyClock.h"

namespace {

using namespace velora;

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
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

// Argument 0: interval in ms; argument 1: points.
void BM_SimulatedRun(benchmark::State& bs) {
    const std::int64_t intervalMs = bs.range(0);
    const auto points = static_cast<std::int32_t>(bs.range(1));
    for (auto _ : bs) {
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
        timer.setInterval(50);
        std::int64_t ticks = 0;
        std::int64_t start = 0;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ++ticks;
            lateness.push_back(static_cast<double>(clock.NowMs() - start - 50 * ticks));
            state.RunControl().Tick(state);
            if (!state.Run.TimerEnabled) loop.quit();
        });
        cycle.StartRun(state);
        start = clock.NowMs();
        timer.start();
        loop.exec();
        timer.stop();

        std::vector<double> xError;
        for (std::uint32_t k = 1; k <= state.Store.PointCount; ++k) {
            const double due = static_cast<double>(k - 1) * static_cast<double>(intervalMs);
            xError.push_back(1000.0 * state.Store.XData[k] - due);
        }
        Report(bs, "x_err", xError);
        Report(bs, "tick_late", lateness);
    }
}

BENCHMARK(BM_SimulatedRun)
    ->Args({50, 300})
    ->Args({100, 300})
    ->Args({1000, 30})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QCoreApplication>(argc, argv); }
