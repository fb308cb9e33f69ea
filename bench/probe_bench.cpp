// "&Tilslut" for the Keithley 2000 (number 33) against the instrument simulator on a
// pseudo-terminal: the reading defaults, the line, the identification exchange and the command
// that follows it. Its cost beyond the one poll pause the exchange must wait is the figure.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "acquisition/ApparatusChoice.h"
#include "acquisition/ReplyRules.h"
#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "core/Sinks.h"
#include "platform/SteadyClock.h"
#include "platform/serial/TermiosDevices.h"
#include "sim/InstrumentSimulator.h"

namespace {

using namespace velora;

constexpr int kKeithley = 33;

// The simulator knows one exact command with a fixed reply and offers a single baud rate.
sim::SimScript KeithleyScript() {
    sim::SimScript script;
    script.rules.push_back({sim::MatchKind::Exact, ":SYSTem:VERSion?", {}, "1991.0\r", {}, {}});
    script.bauds = {9600};
    return script;
}

// Sorts a copy; with an even count this takes the upper middle value: for 30 values, index 15, the
// 16th smallest. Empty input gives 0.
double MedianMs(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double MsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ConnectKeithley(benchmark::State& bs) {
    sim::InstrumentSimulator simulator(KeithleyScript());
    if (!simulator.IsReady()) {
        bs.SkipWithError("no pseudo-terminal");
        return;
    }
    simulator.Start();
    platform::SteadyClock clock;
    platform::TermiosDevices devices;
    core::AppState state;
    core::MemoLines memo;
    state.InstallClock(clock);
    acquisition::SerialPort::InstallDevices(state, devices);
    state.Config.ComPortPath[1] = simulator.SlavePath();
    // Clears the scan range of ports 2 and up, so the connect tries only port 1, where the
    // simulator's terminal is set.
    for (int i = 2; i <= core::ComPortCount; ++i)
        state.Config.ScanRange[i] = 0;
    state.Shell.ApparatusNumber = kKeithley;
    acquisition::ApparatusChoice choice(state, memo);
    std::vector<double> connects;
    for (auto _ : bs) {
        const auto t0 = std::chrono::steady_clock::now();
        // Each pass runs a whole new connect on the same choice object; a failed connect stops the
        // loop.
        choice.Connect(acquisition::ConnectTrigger::Button);
        connects.push_back(MsSince(t0));
        if (!choice.Connected()) {
            bs.SkipWithError("not connected");
            break;
        }
    }
    // The pause is timed on its own, twenty times, on the line that is already open, before Finish
    // releases it.
    const int pause = acquisition::PollPauseMs(kKeithley);
    acquisition::SerialPort port(state);
    std::vector<double> pauses;
    for (int i = 0; i < 20; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        port.PauseMs(0, pause);
        pauses.push_back(MsSince(t0));
    }
    choice.Finish(true);
    bs.counters["poll_pause_ms"] = MedianMs(pauses);
    bs.counters["connect_ms"] = MedianMs(connects);
    // This is a difference of two medians, not the median of the per-connect differences.
    bs.counters["beyond_pause_ms"] = MedianMs(connects) - MedianMs(pauses);
}
// Real time is reported because most of a connect is waiting on the line, which uses no CPU.
BENCHMARK(BM_ConnectKeithley)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

}  // namespace
