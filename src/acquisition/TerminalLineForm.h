#pragma once
// "Indstil serielt interface" without widgets: what the dialog shows for the current port and
// line, and what its OK applies (speed, port, modem lines, suffix, terminator).

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace velora::core {
class AppState;
}

namespace velora::acquisition {

struct TerminalLineForm {
    int BaudEntry = 2;           // index into TerminalBaudEntries(), " 1200" at first
    QStringList PortEntries;     // "com n" for each open port, in port order
    std::vector<int> PortIndex;  // the port index of each entry
    int PortEntry = 0;
    int DataBits = 8;     // 7 or 8
    int StopBits = 1;     // 1 or 2
    int ParityEntry = 0;  // "ingen", "ulige", "lige"
    bool Dtr = false;
    QString SendTerm;     // caret notation
    QString ReceiveTerm;  // caret notation
};

const QStringList& TerminalBaudEntries();
const QStringList& TerminalParityEntries();

// Opens the ports of the scan range and fills the form from the current port and line. Nothing
// (with "Ingen ledige com-porte" said) when no port is open.
std::optional<TerminalLineForm> OpenTerminalLineForm(core::AppState& state);

// OK: the form's port becomes current with the form's line; what was waiting for a complete
// reply is taken away.
void ApplyTerminalLineForm(core::AppState& state, const TerminalLineForm& form);

}  // namespace velora::acquisition
