/*
 * Implements the helpers the run-start steps call through their context. The number and port are
 * read from the shared state on every call, and the table helpers write into the axes result. The
 * exchange helpers talk to the current port, and their replies pass through Kept, so a step gets
 * nothing back when the simulation is on, when the reply is empty, or when it equals
 * SimulationReply. Decode runs only on a reply that was kept. CountingHistogramSetUp prepares the
 * bins only when the counting graph style is chosen.
 */
#include "acquisition/StartStepShared.h"

#include "acquisition/DecoderTable.h"
#include "acquisition/ProbeExchange.h"
#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "core/Codes.h"
#include "graph/RunAxes.h"
#include "graph/Scaling.h"

namespace velora::acquisition {

namespace {

constexpr int kHistogramBins = 20;

// All three must hold for a reply to count. With the simulation on, even a real-looking reply is
// dropped.
bool Usable(const core::AppState& state, const QByteArray& reply) {
    return !state.Shell.SimulationOn && !reply.isEmpty() && reply != SimulationReply;
}

std::optional<QByteArray> Kept(const core::AppState& state, QByteArray reply) {
    if (!Usable(state, reply))
        return std::nullopt;
    return reply;
}

}  // namespace

int StartStepContext::Number() const {
    return State.Shell.ApparatusNumber;
}
int StartStepContext::Port() const {
    return State.Serial.CurrentPort;
}
int StartStepContext::YColumn() const {
    // The date and time columns push y two places to the right: y is column 4 with them shown and
    // column 2 without.
    return (State.TableData.DateTimeColumns ? 2 : 0) + 2;
}
void StartStepContext::Frame(int preset) {
    State.Graphics.Frame = graph::PresetFrame(preset);
}
void StartStepContext::YDecimals(int decimals) {
    Result.YDecimals = decimals;
}
void StartStepContext::HeadingAfterY(const QString& text, int decimals) {
    // The heading's column is y's plus one, so 3, or 5 with the date columns shown.
    Result.Headings.push_back({YColumn() + 1, text, decimals});
}
void StartStepContext::SetYName(const QString& name) {
    State.Store.YName = name;
}
const QString& StartStepContext::YName() const {
    return State.Store.YName;
}

void StartStepContext::Flush() {
    SerialPort(State).FlushInput(Port(), static_cast<std::uint16_t>(Number()));
}
void StartStepContext::Send(QByteArrayView text) {
    SerialPort(State).SendCommand(Port(), text);
}
// A simulated start skips the wait entirely.
void StartStepContext::Pause(int ms) {
    if (!State.Shell.SimulationOn)
        SerialPort(State).PauseMs(Port(), ms);
}
std::optional<QByteArray> StartStepContext::Query(QByteArrayView text) {
    return Kept(State, QueryReply(State, text));
}
std::optional<QByteArray> StartStepContext::QueryWithQueryCommand() {
    return Query(State.Serial.Apparatus.queryCommand);
}
std::optional<QByteArray> StartStepContext::Receive() {
    // LastReply keeps the raw reply even when Kept then throws it away.
    QByteArray reply = SerialPort(State).ReceiveReply(Port());
    State.Serial.LastReply = reply;
    return Kept(State, reply);
}

std::optional<Decoded> StartStepContext::Decode(const std::optional<QByteArray>& reply) {
    if (!reply)
        return std::nullopt;
    // The decoder reads the current sensor choice and y name through Menus, so these are refreshed
    // before each parse.
    Menus.SensorChosen = State.Run.SensorChosen;
    Menus.SensorYText = State.Store.YName;
    ParsedReading parsed = ParseReading(Number(), {*reply, Menus, false});
    if (parsed.Failed)
        return std::nullopt;
    // Only a decoding that names y overwrites the name; otherwise the step's own name stays.
    if (parsed.Decoding.YName)
        State.Store.YName = *parsed.Decoding.YName;
    return std::move(parsed.Decoding);
}

void CountingHistogramSetUp(core::AppState& state) {
    auto& store = state.Store;
    // Other graph styles return untouched, so callers may call this without checking the style
    // first.
    if (store.GraphStyle != core::GraphStyleCounting)
        return;
    state.Graphics.AxisType = core::AxisRoomBelow;
    state.Shell.InstrumentItems.NewTimeHidden = true;
    state.Run.TimeOrigin = 0.0;
    store.OperationFailed = 0;
    store.RangeLast = kHistogramBins;
    // Bins are stored from index 1: XData[1] is 0 and XData[20] is 19, and RangeLast of 20 marks
    // the last one.
    for (int i = 1; i <= kHistogramBins; ++i)
        store.XData[i] = i - 1;
}

}  // namespace velora::acquisition
