// A 0.2 s run of the Keithley 2000 (number 33) against the instrument simulator on a
// pseudo-terminal, through the measurement cycle on a precise 50 ms QTimer and the steady
// clock: how long the request step and the reply step hold the GUI thread, and how late each
// point is against its due time. The simulated run of the same length and timer, in the same
// process, is the yardstick for the lateness. Figures are counters, in milliseconds.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <vector>

#include "QtBenchMain.h"
#include "acquisition/ProbeApparatus.h"
#include "acquisition/ReadingDefaults.h"
#include "acquisition/SerialPort.h"
#include "acquisition/SerialReadingSource.h"
#include "core/AppState.h"
#include "core/MeasurementCycle.h"
#include "core/Sinks.h"
#include "platform/SteadyClock.h"
#include "platform/serial/TermiosDevices.h"
#include "sim/InstrumentSimulator.h"
#include "sim/SimScriptReader.h"

namespace {

using namespace velora;

// Apparatus number of the Keithley 2000. It picks the simulator script 033.sim, the reading
// defaults, the probe and the apparatus number of the serial run.
constexpr int kKeithley = 33;
constexpr std::int64_t kIntervalMs = 200;
constexpr std::int32_t kPoints = 50;

// Takes a copy, so the caller's vector stays in its order. An even count gives the upper middle:
// {1, 2, 3, 4} gives v[2] = 3. An empty vector gives 0.
double Median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double MsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The serial source with a stopwatch around its two steps.
class TimedSource final : public core::IReadingSource {
  public:
    // Only the send itself is timed. The ReplyReady polls between request and reply are left out
    // of both figures.
    void SendRequest(core::AppState& state) override {
        const auto t0 = std::chrono::steady_clock::now();
        m_source.SendRequest(state);
        Requests.push_back(MsSince(t0));
    }
    bool ReplyReady(core::AppState& state) override { return m_source.ReplyReady(state); }
    core::Reading ReadReply(core::AppState& state) override {
        const auto t0 = std::chrono::steady_clock::now();
        core::Reading r = m_source.ReadReply(state);
        Replies.push_back(MsSince(t0));
        return r;
    }
    void SendStartCommand(core::AppState& state) override { m_source.SendStartCommand(state); }
    bool TimedOut(const core::AppState& state) const override { return m_source.TimedOut(state); }

    // One entry per call, in milliseconds, read as medians into the counters.
    std::vector<double> Requests;
    std::vector<double> Replies;

  private:
    // The wrapped source does the serial work; this class adds the stopwatch around it.
    acquisition::SerialReadingSource m_source;
};

// Runs the cycle to its end on the 50 ms grid, as the window's tick timer does.
void RunOnTimer(core::AppState& state, core::MeasurementCycle& cycle) {
    // The lambdas hold the cycle by reference, so the slots are cleared at the end of this
    // function, before the cycle can go.
    state.RunControl().Tick.Fill([&cycle](core::AppState& s) { cycle.Tick(s); });
    state.RunControl().StopRun.Fill([&cycle](core::AppState& s) { cycle.StopRun(s); });
    state.Run.Interval = static_cast<double>(kIntervalMs) / 1000.0;
    state.Store.MaxPoints = kPoints;
    cycle.PrepareRun(state);
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    // Each timeout ticks the cycle through the slot and quits the loop once the run has switched
    // its timer off. The timer is restarted with the time left to the next due tick, so the ticks
    // stay on the run's grid instead of adding up drift.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        state.RunControl().Tick(state);
        if (!state.Run.TimerEnabled)
            loop.quit();
        timer.start(static_cast<int>(core::MsToNextTick(state)));
    });
    // The run is started before the first arming, so MsToNextTick counts from this run's start.
    cycle.StartRun(state);
    timer.start(static_cast<int>(core::MsToNextTick(state)));
    loop.exec();
    timer.stop();
    state.ClearSlots();
}

// XData is 1-based and in seconds, and point k is due at (k-1) × 200 ms. For example, point 3 at
// 0.4031 s is 403.1 - 400 = 3.1 ms late.
double MedianLateness(const core::AppState& state) {
    std::vector<double> late;
    for (std::uint32_t k = 1; k <= state.Store.PointCount; ++k)
        late.push_back(1000.0 * state.Store.XData[k] - static_cast<double>(kIntervalMs * (k - 1)));
    return Median(late);
}

void BM_SerialRunAgainstSimulatedRun(benchmark::State& bs) {
    QFile file(QStringLiteral(VELORA_CATALOGUE_SCRIPTS "/033.sim"));
    QString error;
    std::optional<sim::SimScript> script;
    // An unreadable file and a script that fails to parse both leave script empty and skip the
    // benchmark.
    if (file.open(QIODevice::ReadOnly))
        script = sim::ReadSimScript(file.readAll(), error);
    if (!script) {
        bs.SkipWithError("no script for 33");
        return;
    }
    for (auto _ : bs) {
        // A fresh simulator for each iteration. IsReady is false when no pseudo-terminal could be
        // had.
        sim::InstrumentSimulator simulator(*script);
        if (!simulator.IsReady()) {
            bs.SkipWithError("no pseudo-terminal");
            return;
        }
        simulator.Start();
        platform::SteadyClock clock;
        platform::TermiosDevices devices;
        core::MemoLines memo;

        core::AppState serial;
        serial.InstallClock(clock);
        acquisition::SerialPort::InstallDevices(serial, devices);
        // The simulator's pseudo-terminal becomes the path of COM1, which OpenComPort(0) opens.
        serial.Config.ComPortPath[1] = simulator.SlavePath();
        acquisition::SerialPort(serial).OpenComPort(0);
        serial.Shell.ApparatusNumber = kKeithley;
        acquisition::ApplyReadingDefaults(serial, kKeithley, QStringLiteral(" 1: Apparat"));
        acquisition::ProbeApparatus(serial, kKeithley, memo);
        // The probe must report the instrument as connected. Otherwise there is no serial run to
        // time.
        if (serial.Shell.InstrumentConnected != 1) {
            bs.SkipWithError("33 did not connect");
            return;
        }
        TimedSource source;
        core::MeasurementCycle serialCycle;
        serialCycle.InstallSource(&source);
        RunOnTimer(serial, serialCycle);

        // Shares the clock but installs no source. With SimulationOn the cycle makes its own
        // points, which gives the lateness of the timer and the cycle alone.
        core::AppState simulated;
        simulated.InstallClock(clock);
        simulated.Shell.SimulationOn = 1;
        core::MeasurementCycle simulatedCycle;
        RunOnTimer(simulated, simulatedCycle);

        bs.counters["points"] = serial.Store.PointCount;
        bs.counters["request_med"] = Median(source.Requests);
        bs.counters["reply_med"] = Median(source.Replies);
        const double late = MedianLateness(serial);
        const double simulatedLate = MedianLateness(simulated);
        bs.counters["late_med"] = late;
        bs.counters["simulated_late_med"] = simulatedLate;
        // Positive when the serial run is later than the simulated one, which shares the same
        // timer and cycle.
        bs.counters["late_beyond_simulated"] = late - simulatedLate;
    }
}

// One iteration: each run is a real-time serial run followed by a simulated run of the same
// length.
BENCHMARK(BM_SerialRunAgainstSimulatedRun)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The Qt application object must exist for the QEventLoop and QTimer in RunOnTimer.
    return RunQtBenchmarks<QCoreApplication>(argc, argv);
}
