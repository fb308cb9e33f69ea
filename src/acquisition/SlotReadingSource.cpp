#include "acquisition/SlotReadingSource.h"

#include "acquisition/SerialPort.h"
#include "core/AppState.h"

namespace velora::acquisition {

namespace {

// Puts the slot's record, number and port in force for one step and the mode's back after it.
// The y name is the mode's too: a slot's decoder names its own column, not the graph's axis.
class SlotInForce {
  public:
    SlotInForce(core::AppState& state, int port)
        : m_state(state),
          m_apparatus(state.Serial.Apparatus),
          m_port(state.Serial.CurrentPort),
          m_number(state.Shell.ApparatusNumber),
          m_yName(state.Store.YName) {
        const core::ApparatusSettings& slot = state.Serial.ApparatusSlots[port];
        state.Serial.Apparatus = slot;
        state.Serial.CurrentPort = port;
        state.Shell.ApparatusNumber = slot.apparatus;
    }
    ~SlotInForce() {
        m_state.Serial.Apparatus = m_apparatus;
        m_state.Serial.CurrentPort = m_port;
        m_state.Shell.ApparatusNumber = m_number;
        m_state.Store.YName = m_yName;
    }
    SlotInForce(const SlotInForce&) = delete;
    SlotInForce& operator=(const SlotInForce&) = delete;

  private:
    core::AppState& m_state;
    core::ApparatusSettings m_apparatus;
    int m_port;
    std::uint16_t m_number;
    QString m_yName;
};

bool ValidPort(int port) {
    return port >= 0 && port < core::ComPortCount;
}

}  // namespace

InstrumentMenuValues& SlotReadingSource::Menus(int port) {
    return m_sources.at(static_cast<std::size_t>(port)).Menus();
}

void SlotReadingSource::SlotSend(core::AppState& state, int port) {
    if (!ValidPort(port))
        return;
    SlotInForce slot(state, port);
    m_sources[static_cast<std::size_t>(port)].SendRequest(state);
}

bool SlotReadingSource::SlotReady(core::AppState& state, int port) {
    if (!ValidPort(port))
        return false;
    SlotInForce slot(state, port);
    return m_sources[static_cast<std::size_t>(port)].ReplyReady(state);
}

core::Reading SlotReadingSource::SlotReceive(core::AppState& state, int port) {
    if (!ValidPort(port))
        return {};
    state.Run.ReadingFailed = false;
    state.Store.ReadingInvalid = 0;
    state.Serial.TimedOut = 0;
    SlotInForce slot(state, port);
    return m_sources[static_cast<std::size_t>(port)].ReadReply(state);
}

void SlotReadingSource::SlotDiscard(core::AppState& state, int port) {
    if (!ValidPort(port))
        return;
    SlotInForce slot(state, port);
    // A late reply may still be on its way: the next request waits for the line to fall quiet.
    SerialPort serial(state);
    serial.ReadWaiting(port);
    serial.ExpectLateBytes(port);
}

void SlotReadingSource::SlotWatchLine(core::AppState& state, int port) {
    if (ValidPort(port))
        SerialPort(state).LineUp(port);
}

}  // namespace velora::acquisition
