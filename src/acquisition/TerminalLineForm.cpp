/*
 * Fills and applies the serial-line dialog's form. OpenTerminalLineForm opens the scan range and
 * restores which port is current. It then maps the line's settings onto list indices, keeping the
 * form's defaults for values the lists do not hold. The port list holds open ports only, and
 * PortIndex pairs each entry with its port number. ApplyTerminalLineForm reverses the mapping,
 * clamping every index into its list before it sets the line on the chosen port.
 */
#include "acquisition/TerminalLineForm.h"

#include <algorithm>

#include "acquisition/CaretText.h"
#include "acquisition/SerialPort.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MessageDialog.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

namespace {

// The send suffix is cut to at most ten bytes.
constexpr int kSuffixLimit = 10;

}  // namespace

const QStringList& TerminalBaudEntries() {
    // Entries are right-justified to five characters so that IntegerText(...).rightJustified(5)
    // finds them. For example, 1200 becomes " 1200", and the six-character 115200 matches as it
    // is.
    static const QStringList entries = {QStringLiteral("  300"), QStringLiteral("  600"),
                                        QStringLiteral(" 1200"), QStringLiteral(" 2400"),
                                        QStringLiteral(" 4800"), QStringLiteral(" 9600"),
                                        QStringLiteral("19200"), QStringLiteral("38400"),
                                        QStringLiteral("57600"), QStringLiteral("115200")};
    return entries;
}

const QStringList& TerminalParityEntries() {
    static const QStringList entries = {QStringLiteral("ingen"), QStringLiteral("ulige"),
                                        QStringLiteral("lige")};
    return entries;
}

std::optional<TerminalLineForm> OpenTerminalLineForm(core::AppState& state) {
    SerialPort port(state);
    // Opening the scan range makes each newly opened port current; the current one stays so.
    const int current = state.Serial.CurrentPort;
    const int opened = port.OpenScanRange();
    // If the previously current port did not open, port 0 takes over when it is open. Otherwise
    // the port OpenScanRange left current stays.
    if (port.IsOpen(current))
        state.Serial.CurrentPort = current;
    else if (port.IsOpen(0))
        state.Serial.CurrentPort = 0;
    // With no port opened, the message is shown and no form is returned, even though the current
    // port may already have changed above.
    if (opened == 0) {
        core::MessageDialog(state, QStringLiteral("Ingen ledige com-porte"), core::KindInformation,
                            core::BtnOK);
        return std::nullopt;
    }
    TerminalLineForm form;
    const core::LineSettings& line = state.Serial.Line;
    const qsizetype baud =
        TerminalBaudEntries().indexOf(core::IntegerText(line.BaudRate).rightJustified(5));
    // A speed not in the list leaves BaudEntry at its default of 2.
    if (baud >= 0)
        form.BaudEntry = static_cast<int>(baud);
    // Data bits other than 7 or 8 leave the default of 8, and any stop-bit value other than 2
    // shows as 1.
    if (line.DataBits == 7 || line.DataBits == 8)
        form.DataBits = line.DataBits;
    form.StopBits = line.StopBits == 2 ? 2 : 1;
    if (line.Parity <= 2)
        form.ParityEntry = line.Parity;
    // Entries follow port order and are numbered from 1, e.g. port 0 becomes "com 1".
    for (int i = 0; i < core::ComPortCount; ++i) {
        if (!port.IsOpen(i))
            continue;
        if (i == current)
            form.PortEntry = static_cast<int>(form.PortEntries.size());
        form.PortEntries.append(QStringLiteral("com ") + core::IntegerText(i + 1));
        form.PortIndex.push_back(i);
    }
    // If the previously current port is not open, the selection falls on the last listed port.
    if (!port.IsOpen(current))
        form.PortEntry = static_cast<int>(form.PortEntries.size()) - 1;
    // The box shows ticked only when lineControl is 2.
    form.Dtr = state.Serial.Apparatus.lineControl == 2;
    form.SendTerm = CaretText(state.Serial.Apparatus.sendSuffix);
    // The single terminator byte is shown in caret notation.
    form.ReceiveTerm = CaretText(QByteArray(1, state.Serial.Apparatus.terminator));
    return form;
}

void ApplyTerminalLineForm(core::AppState& state, const TerminalLineForm& form) {
    // A form with no ports applies nothing, not even the speed.
    if (form.PortIndex.empty())
        return;
    // An entry outside the list, or text that does not parse, falls back to 9600.
    const QString baudText = TerminalBaudEntries().value(form.BaudEntry, QStringLiteral("9600"));
    const auto baud = core::ParseInteger(baudText).value_or(9600);
    static constexpr char kParity[] = {'n', 'o', 'e'};
    // Clamping keeps the lookup inside the table. Entries 0, 1 and 2 give 'n', 'o' and 'e', in the
    // order of TerminalParityEntries.
    const char parity = kParity[std::clamp(form.ParityEntry, 0, 2)];
    // An out-of-range entry is pulled to the nearest end, e.g. -1 becomes the first port.
    const int entry = std::clamp(form.PortEntry, 0, static_cast<int>(form.PortIndex.size()) - 1);
    const int p = form.PortIndex[static_cast<std::size_t>(entry)];
    auto& serial = state.Serial;
    serial.CurrentPort = p;
    // A ticked box drives DTR only for an instrument whose row says so; for the others the modem
    // lines stay as the driver has them.
    serial.Apparatus.lineControl = static_cast<std::uint8_t>(
        form.Dtr && instruments::Instrument(state.Shell.ApparatusNumber).Term.DtrBox ? 1 : 0);
    serial.Apparatus.sendSuffix = FromCaretText(form.SendTerm).left(kSuffixLimit);
    serial.Apparatus.terminator =
        TerminatorFromCaret(form.ReceiveTerm, serial.Apparatus.terminator);
    SerialPort port(state);
    port.SetLineParameters(p, static_cast<std::int32_t>(baud), parity, form.DataBits,
                           form.StopBits);
    // Once the new line is set, a reply that ReplyExceeds reports is read into LastReply, which
    // takes it out of the input.
    if (port.ReplyExceeds(p, state.Shell.ApparatusNumber))
        serial.LastReply = port.ReceiveReply(p);
}

}  // namespace velora::acquisition
