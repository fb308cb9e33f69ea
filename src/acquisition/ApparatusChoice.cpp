/*
 * Runs the instrument choice dialog over the shared AppState. The constructor saves the store
 * fields, shell, serial and run settings and which ports were open, then opens the scan range and
 * offers each port left open. Filter, mode and show-all changes rebuild the list through Refill.
 * Connect applies the chosen number's reading defaults and probes it, falling back to
 * ScanOtherPorts. Finish ends each dialog: it closes the ports not kept and, unless the choice is
 * confirmed, restores what was saved.
 */
#include "acquisition/ApparatusChoice.h"

#include <algorithm>

#include "acquisition/ApparatusNumbers.h"
#include "acquisition/ProbeApparatus.h"
#include "acquisition/ReadingDefaults.h"
#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "core/MessageDialog.h"
#include "core/Sinks.h"
#include "core/StoreOperations.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

namespace {

// Connect cuts the display name to this many characters right after the reading defaults set it.
constexpr int kDisplayNameLimit = 80;

// Maps a stored parity code 0..4 to the letter SetLineParameters takes; a code of 5 or more falls
// back to 'N'. sizeof kChars is 5, because the brace list adds no terminator.
char ParityChar(std::uint8_t code) {
    static constexpr char kChars[] = {'N', 'O', 'E', 'M', ' '};
    return code < sizeof kChars ? kChars[code] : 'N';
}

}  // namespace

ApparatusChoice::ApparatusChoice(core::AppState& state, core::IMemoSink& memo)
    : m_state(state), m_memo(memo) {
    auto& serial = state.Serial;
    auto& shell = state.Shell;
    const auto& store = state.Store;
    m_before.Store = {store.PointCount, store.ShownCount, store.MaxPoints, store.TableRowCount,
                      store.RangeFirst, store.RangeLast,  store.XName,     store.YName,
                      store.XLabel,     store.YLabel,     store.Title,     store.FileExtension};
    m_before.Shell = shell;
    m_before.Apparatus = serial.Apparatus;
    m_before.Line = serial.Line;
    m_before.ExpectedReplyLength = serial.ExpectedReplyLength;
    m_before.ExpectedLineCount = serial.ExpectedLineCount;
    m_before.CurrentPort = serial.CurrentPort;
    m_before.Interval = state.Run.Interval;
    m_before.XFactor = state.Run.XFactor;
    m_before.ChangeThreshold = state.Run.ChangeThreshold;

    // The ports open before this dialog are recorded ahead of OpenScanRange, so a cancelled Finish
    // closes only the ports this dialog opened.
    SerialPort port(state);
    for (int i = 0; i < core::ComPortCount; ++i)
        m_openBefore[static_cast<std::size_t>(i)] = port.IsOpen(i);
    port.OpenScanRange();
    state.Store.OperationFailed = 0;
    // A number past the highest known one is reset to 0 before Refill passes it to FillChoiceList.
    if (shell.ApparatusNumber > apparatus::Highest)
        shell.ApparatusNumber = 0;

    m_showAll = serial.Choice.ShowAll;
    // Cleared so Connected() reports false, and Accept will not close, until a probe in this
    // dialog succeeds.
    shell.InstrumentConnected = 0;
    for (int i = 0; i < core::ComPortCount; ++i) {
        if (port.IsOpen(i))
            m_offered.push_back(i);
    }
    // Keeps the previous port when it is offered, else takes the first offered one: offered {2, 5}
    // with previous 3 gives 2. With no port offered, the previous port stays.
    if (m_offered.empty()) {
        serial.CurrentPort = m_before.CurrentPort;
    } else {
        const bool beforeOffered =
            std::find(m_offered.begin(), m_offered.end(), m_before.CurrentPort) != m_offered.end();
        serial.CurrentPort = beforeOffered ? m_before.CurrentPort : m_offered.front();
    }
    // Seeded from the settings only once. FiltersSet stays in the shared state, so later dialogs
    // keep the user's filter. A setting of 0 is clamped to 1.
    if (!serial.Choice.FiltersSet) {
        serial.Choice.SupplierFilter = std::clamp<std::uint16_t>(state.Config.ApparatusListView, 1,
                                                                 instruments::SupplierFilterCount);
        serial.Choice.FiltersSet = true;
    }
    // Refill clears the memo, so the no-port lines must be appended after it or they would be
    // wiped.
    Refill();
    if (m_offered.empty()) {
        memo.Append(QStringLiteral("Ingen com-porte ledige"));
        memo.Append(QStringLiteral("Du kan vælge: Lydkort, Timere, OKapparat, PCskop"));
    }
}

int ApparatusChoice::SelectedPort() const {
    return m_state.Serial.CurrentPort;
}

void ApparatusChoice::SelectPort(int index) {
    if (std::find(m_offered.begin(), m_offered.end(), index) != m_offered.end())
        m_state.Serial.CurrentPort = index;
}

int ApparatusChoice::Filter() const {
    const auto& choice = m_state.Serial.Choice;
    return m_bySubject ? choice.SubjectFilter : choice.SupplierFilter;
}

void ApparatusChoice::SetFilter(int filter) {
    auto& choice = m_state.Serial.Choice;
    const int limit =
        m_bySubject ? instruments::SubjectFilterCount : instruments::SupplierFilterCount;
    // A filter of 0 becomes 1 and anything past the count becomes the count; the conditional picks
    // which of the two stored filters is written.
    const auto value = static_cast<std::uint16_t>(std::clamp(filter, 1, limit));
    (m_bySubject ? choice.SubjectFilter : choice.SupplierFilter) = value;
    Refill();
}

void ApparatusChoice::SetBySubject(bool bySubject) {
    m_bySubject = bySubject;
    Refill();
}

void ApparatusChoice::SetShowAll(bool showAll) {
    m_showAll = showAll;
    Refill();
}

void ApparatusChoice::SelectLine(int line) {
    m_list.Selected = std::clamp(line, 0, static_cast<int>(m_list.Lines.size()) - 1);
}

void ApparatusChoice::TypeKey(QChar key) {
    m_list.Selected = TypeAhead(m_list, m_list.Selected, key);
}

// Each filter, mode or show-all change lands here. The memo is reset to one line: the simulation
// notice or the power-on reminder.
void ApparatusChoice::Refill() {
    m_list = FillChoiceList(m_state.Config, m_bySubject, Filter(), m_showAll,
                            m_state.Shell.ApparatusNumber);
    m_memo.Clear();
    m_memo.Append(m_state.Shell.SimulationOn ? QStringLiteral("Simulation!")
                                             : QStringLiteral("Har du tændt for apparatet?"));
}

bool ApparatusChoice::Connected() const {
    return m_state.Shell.InstrumentConnected != 0;
}

void ApparatusChoice::Connect(ConnectTrigger trigger) {
    auto& state = m_state;
    // Show-all is written back only when a connection is tried, so toggling it without connecting
    // is not remembered.
    state.Serial.Choice.ShowAll = m_showAll;
    m_memo.Clear();
    m_colour = MemoColour::Black;
    if (m_list.Empty()) {
        m_memo.Append(QStringLiteral("Intet apparat i denne menu!"));
        return;
    }
    const bool simulating = state.Shell.SimulationOn != 0;
    if (!simulating)
        m_memo.Append(QStringLiteral("Har du tændt for apparatet?"));
    const ChoiceLine& line = m_list.Lines[static_cast<std::size_t>(m_list.Selected)];
    const int number = line.Number;
    // Stored before probing, since ScanOtherPorts reads the number back from Shell.
    state.Shell.ApparatusNumber = static_cast<std::uint16_t>(number);
    // In simulation nothing is sent, so no port is needed.
    const bool portNeeded = instruments::NeedsPort(number) && !simulating;
    // An instrument unplugged and plugged in again is found on a port opened anew.
    if (portNeeded && SerialPort(state).Reconnect(state.Serial.CurrentPort) &&
        std::find(m_offered.begin(), m_offered.end(), state.Serial.CurrentPort) == m_offered.end())
        m_offered.push_back(state.Serial.CurrentPort);
    // Returns before the reading defaults are applied, so the store and line settings stay as they
    // were.
    if (portNeeded && m_offered.empty()) {
        core::MessageDialog(state, QStringLiteral("Der er ingen ledige com-porte"),
                            core::KindInformation, core::BtnOK);
        state.Store.OperationFailed = 1;
        return;
    }
    ApplyReadingDefaults(state, number, line.Text);
    state.Serial.Apparatus.displayName = state.Serial.Apparatus.displayName.left(kDisplayNameLimit);
    state.Serial.Probe.ProbeFailed = 0;
    // A sigrok device is chosen and connected in its own dialog.
    if (number == apparatus::SigrokDevice && !simulating) {
        state.Shell.InstrumentConnected = state.Tasks().ConnectOwnDevice(state, m_memo) ? 1 : 0;
    } else {
        state.Tasks().ReleaseOwnDevice(state);
        ProbeApparatus(state, number, m_memo);
    }
    // Other ports are tried only when this probe failed, the settings allow scanning and a port is
    // needed, which rules out simulation.
    if (!Connected() && !state.Config.PortScanOff && portNeeded)
        ScanOtherPorts();
    // The button trigger stops here, leaving the memo black with no verdict line; the OK trigger
    // from Accept goes on to report.
    if (trigger == ConnectTrigger::Button)
        return;
    if (!Connected()) {
        m_colour = MemoColour::Red;
        if (instruments::NeedsPort(number))
            m_memo.Append(QStringLiteral("prøv Tænd/Sluk for apparat"));
        return;
    }
    m_colour = MemoColour::Green;
    if (const char16_t* chosen = instruments::Instrument(number).ChosenText)
        m_memo.Append(QString::fromUtf16(chosen));
    else if (state.Shell.SimulationOn)
        m_memo.Append(QStringLiteral("Apparatet simuleres OK"));
    else
        m_memo.Append(QStringLiteral("Apparat tilsluttet OK"));
}

// Tries each offered port other than the current one, in offered order, stops at the first
// connection and leaves CurrentPort on it. Offered {1, 3, 4} with current 3 and success on 4 gives
// 4; with no success the current port comes back.
void ApparatusChoice::ScanOtherPorts() {
    auto& serial = m_state.Serial;
    const int current = serial.CurrentPort;
    const int number = m_state.Shell.ApparatusNumber;
    for (const int port : m_offered) {
        if (Connected())
            break;
        if (port == current)
            continue;
        serial.CurrentPort = port;
        ProbeApparatus(m_state, number, m_memo);
    }
    if (!Connected())
        serial.CurrentPort = current;
}

// Returns true only when already connected. Otherwise it tries once with the OK trigger and
// returns false even if that try connects, so a second Accept is needed to close.
bool ApparatusChoice::Accept() {
    if (Connected())
        return true;
    Connect(ConnectTrigger::Ok);
    return false;
}

void ApparatusChoice::RestoreSnapshot() {
    auto& state = m_state;
    auto& store = state.Store;
    const StoreFields& f = m_before.Store;
    store.PointCount = f.PointCount;
    store.ShownCount = f.ShownCount;
    store.MaxPoints = f.MaxPoints;
    store.TableRowCount = f.TableRowCount;
    store.RangeFirst = f.RangeFirst;
    store.RangeLast = f.RangeLast;
    store.XName = f.XName;
    store.YName = f.YName;
    store.XLabel = f.XLabel;
    store.YLabel = f.YLabel;
    store.Title = f.Title;
    store.FileExtension = f.FileExtension;
    state.Shell = m_before.Shell;
    auto& serial = state.Serial;
    serial.Apparatus = m_before.Apparatus;
    serial.ExpectedReplyLength = m_before.ExpectedReplyLength;
    serial.ExpectedLineCount = m_before.ExpectedLineCount;
    serial.CurrentPort = m_before.CurrentPort;
    state.Run.Interval = m_before.Interval;
    state.Run.XFactor = m_before.XFactor;
    state.Run.ChangeThreshold = m_before.ChangeThreshold;
    // The old instrument is read with its own line again.
    SerialPort port(state);
    // Line parameters are set again only on an open port or in simulation; a stop-bit value other
    // than 2 is sent as 1.
    if (port.IsOpen(serial.CurrentPort) || state.Shell.SimulationOn) {
        const core::LineSettings& line = m_before.Line;
        port.SetLineParameters(serial.CurrentPort, line.BaudRate, ParityChar(line.Parity),
                               line.DataBits, line.StopBits == 2 ? 2 : 1);
    }
    serial.Line = m_before.Line;
}

InstrumentMenuSetup ApparatusChoice::Finish(bool ok) {
    auto& state = m_state;
    auto& serial = state.Serial;
    SerialPort port(state);
    // Connecting emptied the store; OK drops the points put aside, unsaved ones only when the
    // user agrees (else the old instrument and its points come back, as with Cancel).
    const bool unsavedBefore = m_before.Store.PointCount > 0 && !m_before.Shell.TaskSaved;
    // Confirming needs OK, a connection or simulation, and, when the old store held unsaved
    // points, the user's consent. OK with 10 unsaved points and a refusal restores everything as
    // Cancel would.
    const bool confirmed = ok && (Connected() || state.Shell.SimulationOn) &&
                           (!unsavedBefore || core::AskDeleteAll(state));
    m_confirmed = confirmed;
    for (int i = 0; i < core::ComPortCount; ++i) {
        if (!port.IsOpen(i))
            continue;
        // A confirmed choice keeps only the current port; otherwise the ports open before the
        // dialog stay open and the ones it opened are closed.
        const bool keep =
            confirmed ? i == serial.CurrentPort : m_openBefore[static_cast<std::size_t>(i)];
        if (!keep)
            port.ClosePort(i);
    }
    // Restoring comes after closing, so the old line parameters are set only when the old port is
    // still open.
    if (!confirmed)
        RestoreSnapshot();
    serial.Choice.HighestOpenPort = -1;
    for (int i = 0; i < core::ComPortCount; ++i) {
        if (port.IsOpen(i))
            serial.Choice.HighestOpenPort = i;
    }
    if (!confirmed)
        return {};

    auto& shell = state.Shell;
    InstrumentMenuSetup setup = MenuSetupOf(shell.ApparatusNumber);
    // In simulation the instrument counts as connected and PlusReply is set, whether or not a
    // probe ran.
    if (shell.SimulationOn) {
        shell.InstrumentConnected = 1;
        serial.Probe.PlusReply = 1;
    }
    shell.PanelMode = core::ModeNone;
    shell.InstrumentMenuCaption = serial.Apparatus.displayName;
    shell.InstrumentMenuEnabled = true;
    shell.InstrumentItems = setup.Items;
    shell.InstrumentPanelShown = setup.PanelShown;
    state.Store.Title = QStringLiteral("Titel");
    state.Graph().Redraw();
    return setup;
}

}  // namespace velora::acquisition
