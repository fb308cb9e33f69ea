// Eight simulated Keithley 2000 multimeters (number 33), each on a pseudo-terminal of its own,
// read together by the several-instrument run (kind 37) at 1 s through the measurement cycle on a
// precise 50 ms QTimer and the steady clock: how long the send phase holds the GUI thread, how
// long serving the eight replies and writing the row takes, and how long after the request each
// row is written. Figures are counters, in milliseconds.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "QtBenchMain.h"
#include "acquisition/MultiChoice.h"
#include "acquisition/MultiParameters.h"
#include "acquisition/SerialPort.h"
#include "acquisition/SlotReadingSource.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MeasurementCycle.h"
#include "core/Sinks.h"
#include "platform/SteadyClock.h"
#include "platform/serial/TermiosDevices.h"
#include "sim/InstrumentSimulator.h"
#include "sim/SimScriptReader.h"

namespace {

using namespace velora;
using Clock = std::chrono::steady_clock;

constexpr int kKeithley = 33;
constexpr int kInstruments = 8;
constexpr int kRows = 20;

double Median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The slot source with a stopwatch around each phase of a tick: the sends of one request go
// back to back, and so do the receives of one row.
class TimedSlots final : public core::ISlotReadingSource {
  public:
    void SlotSend(core::AppState& state, int port) override {
        const auto t0 = Clock::now();
        m_slots.SlotSend(state, port);
        m_send += Clock::now() - t0;
        if (port == m_last) {
            Sends.push_back(Ms(m_send));
            m_send = {};
            m_requestAt = Clock::now();
        }
    }
    bool SlotReady(core::AppState& state, int port) override {
        return m_slots.SlotReady(state, port);
    }
    core::Reading SlotReceive(core::AppState& state, int port) override {
        if (port == m_first)
            m_serveFrom = Clock::now();
        return m_slots.SlotReceive(state, port);
    }
    void SlotDiscard(core::AppState& state, int port) override { m_slots.SlotDiscard(state, port); }
    // The row hook: the serve phase ends with the row, and the row's delay from its request.
    void RowWritten() {
        const auto now = Clock::now();
        Serves.push_back(Ms(now - m_serveFrom));
        RowAfterRequest.push_back(Ms(now - m_requestAt));
    }

    std::vector<double> Sends;
    std::vector<double> Serves;
    std::vector<double> RowAfterRequest;

  private:
    acquisition::SlotReadingSource m_slots;
    int m_first = 0;
    int m_last = kInstruments - 1;
    Clock::duration m_send{};
    Clock::time_point m_requestAt;
    Clock::time_point m_serveFrom;
};

void BM_EightInstrumentsAtOneSecond(benchmark::State& bs) {
    QFile file(QStringLiteral(VELORA_CATALOGUE_SCRIPTS "/033.sim"));
    QString error;
    std::optional<sim::SimScript> script;
    if (file.open(QIODevice::ReadOnly))
        script = sim::ReadSimScript(file.readAll(), error);
    if (!script) {
        bs.SkipWithError("no script for 33");
        return;
    }
    for (auto _ : bs) {
        std::vector<std::unique_ptr<sim::InstrumentSimulator>> simulators;
        platform::SteadyClock clock;
        platform::TermiosDevices devices;
        core::MemoLines memo;
        core::AppState state;
        state.InstallClock(clock);
        acquisition::SerialPort::InstallDevices(state, devices);
        for (int port = 0; port < kInstruments; ++port) {
            auto& simulator =
                simulators.emplace_back(std::make_unique<sim::InstrumentSimulator>(*script));
            if (!simulator->IsReady()) {
                bs.SkipWithError("no pseudo-terminal");
                return;
            }
            simulator->Start();
            state.Config.ComPortPath[port + 1] = simulator->SlavePath();
            acquisition::SerialPort(state).OpenComPort(port);
            if (!acquisition::ConnectSlot(state, memo, port,
                                          {QStringLiteral(" 1: Keithley"), kKeithley}, true)) {
                bs.SkipWithError("33 did not connect");
                return;
            }
            state.Serial.MultiSelected[port] = 1;
        }
        acquisition::EnterMultiMode(state, true);

        TimedSlots slots;
        acquisition::SlotReadingSource functions;
        acquisition::StartStepSettings settings;
        acquisition::MultiParameterForm form;
        form.Time = QStringLiteral("1");
        form.MaxCount = core::IntegerText(kRows);
        if (!acquisition::ApplyMultiParameters(state, true, form, functions, settings).Ok()) {
            bs.SkipWithError("the parameters were refused");
            return;
        }
        core::MeasurementCycle cycle;
        cycle.Multi().InstallSource(&slots);
        cycle.Multi().Hooks().WriteRow.Fill(
            [&slots](core::AppState&, std::uint32_t, double, std::span<const double>) {
                slots.RowWritten();
            });
        cycle.PrepareRun(state);
        QEventLoop loop;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            cycle.Tick(state);
            if (!state.Run.TimerEnabled)
                loop.quit();
            timer.start(static_cast<int>(core::MsToNextTick(state)));
        });
        cycle.StartRun(state);
        timer.start(static_cast<int>(core::MsToNextTick(state)));
        loop.exec();
        timer.stop();

        bs.counters["rows"] = state.Store.TableRowCount;
        bs.counters["send_med"] = Median(slots.Sends);
        bs.counters["send_max"] =
            slots.Sends.empty() ? 0.0 : *std::max_element(slots.Sends.begin(), slots.Sends.end());
        bs.counters["serve_med"] = Median(slots.Serves);
        bs.counters["row_after_request_med"] = Median(slots.RowAfterRequest);
    }
}

BENCHMARK(BM_EightInstrumentsAtOneSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks<QCoreApplication>(argc, argv);
}
