/*
 * For the interfaces 93, 94 and 103 outside the simulation, SendRequest sends the one-value
 * command and then asks for the data, and ReadReply receives it through the link. For the LabPro
 * only the command is sent here, and the wrapped serial source waits for the text reply and reads
 * it. m_linkFailed carries a failed send from SendRequest to ReadReply and TimedOut. Every other
 * case is passed to the serial source unchanged.
 */
#include "instruments/CalculatorLabSource.h"

#include <vector>

#include "core/AppState.h"
#include "instruments/LabLink.h"

namespace velora::instruments {

namespace {

// Read one value of the first channel now.
constexpr char kOneValueCommand[] = "12,41,0";
constexpr int kOneValueCount = 3;

// True only for the LabPro's number and only while the simulation is off.
bool LabPro(const core::AppState& state) {
    return state.Shell.ApparatusNumber == LabProNumber && !state.Shell.SimulationOn;
}

}  // namespace

bool ReadsThroughLink(const core::AppState& state) {
    const int n = state.Shell.ApparatusNumber;
    return !state.Shell.SimulationOn && (n == 93 || n == 94 || n == 103);
}

void CalculatorLabSource::SendRequest(core::AppState& state) {
    if (ReadsThroughLink(state)) {
        const int port = state.Serial.CurrentPort;
        // Set again on every request. A failed send makes ReadReply return an empty Reading and
        // TimedOut report true, and RequestLabData is then skipped.
        m_linkFailed = !SendLabCommand(state, port, kOneValueCount, kOneValueCommand, false);
        if (!m_linkFailed)
            RequestLabData(state, port);
        return;
    }
    if (LabPro(state)) {
        // Only the command goes out here, and its result is not kept. ReadsThroughLink is false
        // for the LabPro, so ReplyReady and ReadReply go to the serial source.
        SendLabCommand(state, state.Serial.CurrentPort, kOneValueCount, kOneValueCommand, false);
        return;
    }
    m_serial.SendRequest(state);
}

bool CalculatorLabSource::ReplyReady(core::AppState& state) {
    // The link's own polls wait for the answer.
    return ReadsThroughLink(state) || m_serial.ReplyReady(state);
}

core::Reading CalculatorLabSource::ReadReply(core::AppState& state) {
    if (!ReadsThroughLink(state))
        return m_serial.ReadReply(state);
    core::Reading r;
    if (m_linkFailed)
        return r;
    std::vector<double> values;
    // r keeps its default status unless data came back with at least one value, and only the first
    // value is used.
    if (ReceiveLabData(state, state.Serial.CurrentPort, values, {.ShowProgress = true}) &&
        !values.empty()) {
        r.Status = core::ReadingStatus::Value;
        r.Value = values.front();
    }
    return r;
}

bool CalculatorLabSource::TimedOut(const core::AppState& state) const {
    if (ReadsThroughLink(state))
        return m_linkFailed;
    return m_serial.TimedOut(state);
}

}  // namespace velora::instruments
