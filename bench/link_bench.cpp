// The calculator link: decoding a full store's list of reals, and a command list sent to the
// simulator's interface on a pseudo-terminal paced at 9600 baud, beside the time its bytes
// take on such a line.

#include <benchmark/benchmark.h>

#include <vector>

#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "core/StoreLimits.h"
#include "instruments/LabLink.h"
#include "instruments/LinkCodec.h"
#include "platform/SteadyClock.h"
#include "platform/serial/TermiosDevices.h"
#include "sim/InstrumentSimulator.h"

namespace {

using namespace velora;

void BM_DecodeFullList(benchmark::State& bs) {
    std::vector<double> values;
    for (int i = 0; i < core::ReportedPointLimit; ++i)
        values.push_back(-12.5 + i * 0.0137);
    const auto data = instruments::EncodeLinkList(values);
    if (!data) {
        bs.SkipWithError("list not encoded");
        return;
    }
    std::vector<double> back;
    for (auto _ : bs) {
        benchmark::DoNotOptimize(
            instruments::DecodeLinkElements(*data, core::ReportedPointLimit, back));
        benchmark::DoNotOptimize(back.data());
    }
    if (back.size() != values.size())
        bs.SkipWithError("wrong count");
}
BENCHMARK(BM_DecodeFullList)->Unit(benchmark::kMicrosecond);

// SendLabList of [3, 0.25, 1]: header, acknowledge + clear to send, data, acknowledge, end,
// acknowledge. line_ms is what those bytes take at 9600 baud (10 bits a byte), both ways.
void BM_SendListRoundTrip(benchmark::State& bs) {
    sim::SimScript script;
    script.requestEnd.clear();
    script.paced = true;
    script.link = sim::LinkScript{};
    sim::InstrumentSimulator simulator(script);
    if (!simulator.IsReady()) {
        bs.SkipWithError("no pseudo-terminal");
        return;
    }
    simulator.Start();
    platform::SteadyClock clock;
    platform::TermiosDevices devices;
    core::AppState state;
    state.InstallClock(clock);
    acquisition::SerialPort::InstallDevices(state, devices);
    state.Config.ComPortPath[1] = simulator.SlavePath();
    acquisition::SerialPort port(state);
    port.OpenComPort(0);
    if (!port.IsOpen(0)) {
        bs.SkipWithError("port not opened");
        return;
    }
    port.SetLineParameters(0, 9600, 'N', 8, 1);
    state.Shell.ApparatusNumber = 93;
    state.Serial.Apparatus.sendSuffix.clear();
    const std::vector<double> values = {3, 0.25, 1};
    for (auto _ : bs) {
        if (!instruments::SendLabList(state, 0, "L", false, values))
            bs.SkipWithError("list not sent");
    }
    const qsizetype sent =
        instruments::LinkPacket(instruments::LinkVariableHeader,
                                instruments::VariableHeaderData(32, "L"))
            .size() +
        4 + instruments::LinkPacket(instruments::LinkData, QByteArray(32, 0)).size() + 4;
    const qsizetype answered = 8 + 4 + 4;
    bs.counters["line_ms"] = static_cast<double>(sent + answered) * 10.0 / 9600.0 * 1000.0;
}
BENCHMARK(BM_SendListRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

}  // namespace
