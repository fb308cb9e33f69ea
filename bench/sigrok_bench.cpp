// A sigrok device read through the measurement cycle: libsigrok's demo driver at a high sample
// rate (its session on its own thread), Velora at 0.05 s on the steady clock, ticked on the
// run's 50 ms grid as the command line's log does. Per run: how late each request is against
// its due time, the due times given up, the points (an interval in which no packet arrived
// gives none), and the CPU time of the cycle's thread (the GUI thread in the window) as a
// percentage of the run's wall time. The simulated run of the same length is the yardstick.
// Figures are counters, in milliseconds (cpu_pct in percent).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "Quantile.h"
#include "acquisition/ApparatusNumbers.h"
#include "core/AppState.h"
#include "core/MeasurementCycle.h"
#include "core/Sinks.h"
#include "instruments/SigrokChoice.h"
#include "instruments/SigrokSource.h"
#include "platform/SteadyClock.h"

namespace {

using namespace velora;

constexpr double kInterval = 0.05;
constexpr std::int64_t kStepMs = 50;
constexpr int kPoints = 200;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Passes every call on and notes how late each request comes after its due time.
class DueTimes final : public core::IReadingSource {
  public:
    explicit DueTimes(core::IReadingSource& inner) : m_inner(inner) {}
    void SendRequest(core::AppState& state) override {
        // The cycle has moved the due time on by one interval before it asks.
        const std::int64_t due = state.Run.NextDueMs - kStepMs;
        Late.push_back(static_cast<double>(state.Clock().NowMs() - due));
        Dues.push_back(due);
        m_inner.SendRequest(state);
    }
    bool ReplyReady(core::AppState& s) override { return m_inner.ReplyReady(s); }
    core::Reading ReadReply(core::AppState& s) override { return m_inner.ReadReply(s); }
    void SendStartCommand(core::AppState& s) override { m_inner.SendStartCommand(s); }
    void SendStopCommand(core::AppState& s) override { m_inner.SendStopCommand(s); }
    void WatchLine(core::AppState& s) override { m_inner.WatchLine(s); }
    QString LostDevice(const core::AppState& s) const override { return m_inner.LostDevice(s); }

    std::vector<double> Late;
    std::vector<std::int64_t> Dues;

  private:
    core::IReadingSource& m_inner;
};

class NoInstrument final : public core::IReadingSource {
  public:
    void SendRequest(core::AppState&) override {}
    bool ReplyReady(core::AppState&) override { return false; }
    core::Reading ReadReply(core::AppState&) override { return {}; }
};

void RunOnce(benchmark::State& bs, bool sigrokDevice, std::uint64_t sampleRate) {
    platform::SteadyClock clock;
    core::MemoLines memo;
    core::AppState state;
    state.InstallClock(clock);
    state.InstallMemo(memo);
    core::MeasurementCycle cycle;
    NoInstrument none;
    instruments::SigrokSource sigrok(none);
    DueTimes source(sigrok);
    cycle.InstallSource(&source);
    if (sigrokDevice) {
        state.Shell.ApparatusNumber = acquisition::apparatus::SigrokDevice;
        instruments::SigrokChoice choice(sigrok);
        if (!choice.ConnectNow(state, memo, QStringLiteral("demo"), 0, QStringLiteral("A1")) ||
            !sigrok.Device()->SetSampleRate(sampleRate)) {
            bs.SkipWithError("the demo device could not be connected");
            return;
        }
    } else {
        state.Shell.SimulationOn = 1;
        state.Shell.InstrumentConnected = 1;
    }
    state.Run.Interval = kInterval;
    state.Store.MaxPoints = kPoints;
    cycle.PrepareRun(state);
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    cycle.StartRun(state);
    // The same due times for both: the run ends after kPoints due times.
    const std::int64_t endMs = state.Run.RunStartMs + kStepMs * kPoints + kStepMs / 2;
    while (state.Run.TimerEnabled && clock.NowMs() < endMs) {
        clock.BusyWaitMs(core::MsToNextTick(state));
        cycle.Tick(state);
    }
    if (state.Run.TimerEnabled)
        cycle.StopRun(state);
    const double cpu = ThreadCpuMs() - cpuStart;
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
            .count();
    // The simulation is answered inside the cycle: its lateness is read off its points, which
    // stand on the grid of due times.
    if (!sigrokDevice) {
        for (std::uint32_t k = 1; k <= state.Store.PointCount; ++k) {
            const double x = 1000.0 * state.Store.XData[k];
            source.Late.push_back(x - kStepMs * std::floor(x / kStepMs + 1e-9));
            source.Dues.push_back(static_cast<std::int64_t>(std::llround(x)));
        }
    }
    bs.counters["late_med"] = Quantile(source.Late, 0.5);
    bs.counters["late_p95"] = Quantile(source.Late, 0.95);
    bs.counters["late_max"] = Quantile(source.Late, 1.0);
    bs.counters["requests"] = static_cast<double>(source.Late.size());
    const double span =
        source.Dues.empty()
            ? 0.0
            : static_cast<double>(source.Dues.back() - source.Dues.front()) / kStepMs + 1.0;
    bs.counters["given_up"] = span - static_cast<double>(source.Dues.size());
    bs.counters["points"] = state.Store.PointCount;
    bs.counters["cpu_pct"] = 100.0 * cpu / wall;
}

void BM_SigrokDemoRun(benchmark::State& bs) {
    for (auto _ : bs)
        RunOnce(bs, true, static_cast<std::uint64_t>(bs.range(0)));
}

void BM_SimulatedRun(benchmark::State& bs) {
    for (auto _ : bs)
        RunOnce(bs, false, 0);
}

}  // namespace

// 1 MHz and the demo's highest rate, 1 GHz (it then falls behind its own clock and sends fewer,
// larger packets).
BENCHMARK(BM_SigrokDemoRun)
    ->Arg(1'000'000)
    ->Arg(1'000'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_SimulatedRun)->Unit(benchmark::kMillisecond)->Iterations(1);
