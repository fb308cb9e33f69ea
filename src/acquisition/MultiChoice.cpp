/*
 * Runs the multi-instrument choice without widgets. The constructor first copies the shell,
 * serial, slot and store fields that connecting changes, then records which ports were open before
 * it opens the scan range. ConnectTwo and ConnectSeveral each call ConnectSlot for every chosen
 * port; ConnectSlot probes the instrument and copies the filled apparatus record into that port's
 * slot. Finish then either keeps only the chosen ports open and enters the mode, or closes the
 * ports the dialog opened and puts back every copied field. When fewer than two ports open, the
 * constructor calls Finish(false) itself.
 */
#include "acquisition/MultiChoice.h"

#include <algorithm>

#include "acquisition/ApparatusNumbers.h"
#include "acquisition/ProbeApparatus.h"
#include "acquisition/ReadingDefaults.h"
#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MessageDialog.h"
#include "core/Sinks.h"
#include "core/StoreOperations.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

namespace {

// Turns the stored parity code into the character SetLineParameters takes: code 2 gives 'E', code
// 4 a space, and any code past the table, such as 7, gives 'N'.
char ParityOf(std::uint8_t code) {
    static constexpr char kChars[] = {'N', 'O', 'E', 'M', ' '};
    return code < sizeof kChars ? kChars[code] : 'N';
}

}  // namespace

QString TooFewPortsText(bool several) {
    return QStringLiteral("Mindre end 2 ledige com-porte\nDet er ikke muligt, at måle på ") +
           (several ? QStringLiteral("flere") : QStringLiteral("2")) + QStringLiteral(" apparater");
}

// The running number counts only the lines kept, so numbers stay consecutive after filtering: if
// the second row of ListOrder is skipped, the third row is shown as " 2".
std::vector<ChoiceLine> MultiChoiceLines(const core::Settings& config, bool twoOnly, bool showAll) {
    std::vector<ChoiceLine> lines;
    for (const instruments::ListLine line : instruments::ListOrder()) {
        if (twoOnly && !instruments::Instrument(line.Number).List.TwoInstrument)
            continue;
        if (!showAll && config.ApparatusEnabled[line.Number] == 0)
            continue;
        const int running = static_cast<int>(lines.size()) + 1;
        const std::string_view name = instruments::NameOf(line);
        lines.push_back({core::IntegerText(running).rightJustified(2) + QStringLiteral(": ") +
                             QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                         line.Number});
    }
    // The fallback line has number 0, which ConnectSlot refuses, so choosing it never connects
    // anything.
    if (lines.empty())
        lines.push_back({QStringLiteral(" - Intet apparat - "), 0});
    return lines;
}

// An own value in the instrument table wins even when it is 0; only a negative one falls back to a
// positive MinInterval from the reading defaults, and else to 0.
double SeveralMinInterval(int number) {
    if (const double own = instruments::Instrument(number).SeveralMinInterval; own >= 0.0)
        return own;
    const instruments::ReadingRow* row = ReadingDefaultsOf(number);
    return row != nullptr && row->MinInterval > 0.0 ? row->MinInterval : 0.0;
}

MultiChoice::MultiChoice(core::AppState& state, core::IMemoSink& memo, bool several)
    : m_state(state), m_memo(memo), m_several(several) {
    auto& serial = state.Serial;
    m_shell = state.Shell;
    m_apparatus = serial.Apparatus;
    m_line = serial.Line;
    m_port = serial.CurrentPort;
    m_portA = serial.PortA;
    m_portB = serial.PortB;
    const auto& store = state.Store;
    m_store = {store.PointCount,
               store.TableRowCount,
               store.MaxPoints,
               store.RangeFirst,
               store.XName,
               store.YName,
               store.FileExtension,
               state.Run.Interval,
               state.Run.XFactor,
               state.Run.ChangeThreshold,
               serial.ExpectedReplyLength,
               serial.ExpectedLineCount};
    for (int i = 0; i < core::ComPortCount; ++i) {
        m_slots[static_cast<std::size_t>(i)] = serial.ApparatusSlots[i];
        m_selected[static_cast<std::size_t>(i)] = serial.MultiSelected[i];
    }
    // Which ports were open is recorded before the scan range is opened, so Finish can tell the
    // ports this dialog opened from those it must leave open.
    SerialPort port(state);
    for (int i = 0; i < core::ComPortCount; ++i)
        m_openBefore[static_cast<std::size_t>(i)] = port.IsOpen(i);
    port.OpenScanRange();
    state.Store.OperationFailed = 0;
    for (int i = 0; i < core::ComPortCount; ++i) {
        if (port.IsOpen(i))
            m_open.push_back(i);
    }
    // The simulation needs no port, so a class can try the modes without instruments.
    m_usable = m_open.size() >= 2 || state.Shell.SimulationOn;
    if (!m_usable) {
        core::MessageDialog(state, TooFewPortsText(several), core::KindWarning, core::BtnOK);
        // The copies were taken above and m_connected is still false, so this closes the ports
        // just opened and restores everything.
        Finish(false);
    }
}

bool ConnectSlot(core::AppState& state, core::IMemoSink& memo, int port, const ChoiceLine& line,
                 bool several) {
    auto& serial = state.Serial;
    const bool simulation = state.Shell.SimulationOn != 0;
    // Number 0 (the " - Intet apparat - " line) or a port outside the range fails before any state
    // is touched.
    if (line.Number <= 0 || port < 0 || port >= core::ComPortCount)
        return false;
    // An instrument unplugged and plugged in again is found on its port opened anew.
    if (!simulation && !SerialPort(state).Reconnect(port))
        return false;
    serial.CurrentPort = port;
    state.Shell.ApparatusNumber = static_cast<std::uint16_t>(line.Number);
    ApplyReadingDefaults(state, line.Number, line.Text);
    const QString name = NameOfLine(line.Text);
    serial.Apparatus.displayName = name;
    memo.Append(several ? QStringLiteral("com") + core::IntegerText(port + 1) +
                              QStringLiteral(", ") + name + QStringLiteral(":")
                        : name + QStringLiteral(":"));
    // Cleared before the probe so that only this probe can set it; a flag left by an earlier
    // instrument would make a failed probe look connected.
    state.Shell.InstrumentConnected = 0;
    if (!simulation)
        ProbeApparatus(state, line.Number, memo);
    bool connected = simulation || state.Shell.InstrumentConnected != 0;
    const ProbeProfile* profile = instruments::ProfileOf(line.Number);
    // Applies only when the profile gives a positive version: with a required 2.02 and a probed
    // 2.01 the instrument is refused with the profile's text.
    if (connected && !simulation && profile != nullptr && profile->Quirks.SeveralMinVersion > 0.0 &&
        serial.Probe.ProbeVersion < profile->Quirks.SeveralMinVersion) {
        core::MessageDialog(state, QString::fromUtf16(profile->Quirks.SeveralRefusal),
                            core::KindInformation, core::BtnOK);
        state.Store.OperationFailed = 1;
        connected = false;
    }
    // The slot is written even when the connection failed, so it then holds the record of this
    // attempt rather than the old one.
    core::ApparatusSettings slot = serial.Apparatus;
    slot.apparatus = static_cast<std::uint16_t>(line.Number);
    if (several)
        slot.minInterval = SeveralMinInterval(line.Number);
    serial.ApparatusSlots[port] = slot;
    return connected;
}

void EnterMultiMode(core::AppState& state, bool several) {
    auto& shell = state.Shell;
    shell.ApparatusNumber = several ? core::SeveralInstrumentsNumber : core::TwoInstrumentsNumber;
    shell.InstrumentConnected = 1;
    shell.PanelMode = core::ModeNone;
    shell.InstrumentMenuCaption = QStringLiteral("&Menu for apparater");
    shell.InstrumentMenuEnabled = true;
    // The single instrument's measuring, rolling view and terminal do not apply to the modes.
    core::InstrumentMenuItems items;
    items.MeasureEnabled = false;
    items.ViewContinuousVisible = false;
    items.TerminalVisible = false;
    shell.InstrumentItems = items;
    shell.InstrumentPanelShown = false;
    // In the two-instrument mode, reading starts on port A.
    if (!several)
        state.Serial.CurrentPort = state.Serial.PortA;
}

bool MultiChoice::ConnectTwo(int portA, const ChoiceLine& a, int portB, const ChoiceLine& b) {
    m_connected = false;
    // Equal ports are refused before PortA, PortB or any slot is changed.
    if (portA == portB) {
        core::MessageDialog(m_state, QString::fromUtf16(EqualPortsText), core::KindInformation,
                            core::BtnOK);
        return false;
    }
    m_state.Serial.PortA = portA;
    m_state.Serial.PortB = portB;
    const bool okA = ConnectSlot(m_state, m_memo, portA, a, false);
    // Short-circuit: B is connected only when A succeeded or in simulation, so a failed A leaves
    // B's slot untouched.
    const bool okB =
        (okA || m_state.Shell.SimulationOn) && ConnectSlot(m_state, m_memo, portB, b, false);
    m_connected = okA && okB;
    return m_connected;
}

bool MultiChoice::ConnectSeveral(const std::array<ChoiceLine, core::ComPortCount>& lines) {
    auto& serial = m_state.Serial;
    m_connected = false;
    m_state.Store.OperationFailed = 0;
    // Cleared first, so only ports connected in this call are marked; Finish keeps exactly these
    // ports open.
    serial.MultiSelected.Fill(0);
    int chosen = 0;
    int connected = 0;
    for (int port = 0; port < core::ComPortCount; ++port) {
        const ChoiceLine& line = lines[static_cast<std::size_t>(port)];
        if (line.Number <= 0)
            continue;
        ++chosen;
        if (ConnectSlot(m_state, m_memo, port, line, true)) {
            serial.MultiSelected[port] = 1;
            ++connected;
        }
    }
    // Every chosen port must connect, and choosing none counts as failure.
    m_connected = chosen > 0 && connected == chosen;
    return m_connected;
}

bool MultiChoice::Finish(bool ok) {
    auto& state = m_state;
    auto& serial = state.Serial;
    SerialPort port(state);
    // Connecting emptied the store; OK drops the points put aside, unsaved ones only when the
    // user agrees (else the old instruments and their points come back, as with Cancel).
    const bool unsavedBefore = m_store.PointCount > 0 && !m_shell.TaskSaved;
    // Confirmation needs a successful connection. The delete question is asked only when the store
    // held unsaved points before the dialog, and a No makes OK behave like Cancel.
    const bool confirmed = ok && m_connected && (!unsavedBefore || core::AskDeleteAll(state));
    auto chosen = [&](int i) {
        // The several mode keeps the ports marked by ConnectSeveral; the two mode keeps PortA and
        // PortB as ConnectTwo set them.
        return m_several ? serial.MultiSelected[i] != 0 : (i == serial.PortA || i == serial.PortB);
    };
    for (int i = 0; i < core::ComPortCount; ++i) {
        if (!port.IsOpen(i))
            continue;
        // On Cancel a port stays open only if it was already open before the dialog.
        const bool keep = confirmed ? chosen(i) : m_openBefore[static_cast<std::size_t>(i)];
        if (!keep)
            port.ClosePort(i);
    }
    // Connecting rewrote the shell, serial, slot and store fields, so each copy taken in the
    // constructor is written back.
    if (!confirmed) {
        state.Shell = m_shell;
        serial.Apparatus = m_apparatus;
        serial.CurrentPort = m_port;
        serial.PortA = m_portA;
        serial.PortB = m_portB;
        for (int i = 0; i < core::ComPortCount; ++i) {
            serial.ApparatusSlots[i] = m_slots[static_cast<std::size_t>(i)];
            serial.MultiSelected[i] = m_selected[static_cast<std::size_t>(i)];
        }
        auto& store = state.Store;
        store.PointCount = m_store.PointCount;
        store.TableRowCount = m_store.TableRowCount;
        store.MaxPoints = m_store.MaxPoints;
        store.RangeFirst = m_store.RangeFirst;
        store.XName = m_store.XName;
        store.YName = m_store.YName;
        store.FileExtension = m_store.FileExtension;
        state.Run.Interval = m_store.Interval;
        state.Run.XFactor = m_store.XFactor;
        state.Run.ChangeThreshold = m_store.ChangeThreshold;
        serial.ExpectedReplyLength = m_store.ExpectedReplyLength;
        serial.ExpectedLineCount = m_store.ExpectedLineCount;
        // The old instrument is read with its own line again.
        if (port.IsOpen(m_port)) {
            // The stored stop bits map to 2 only when they are exactly 2; any other value gives 1.
            port.SetLineParameters(m_port, m_line.BaudRate, ParityOf(m_line.Parity),
                                   m_line.DataBits, m_line.StopBits == 2 ? 2 : 1);
        }
        serial.Line = m_line;
        return false;
    }
    EnterMultiMode(state, m_several);
    return true;
}

}  // namespace velora::acquisition
