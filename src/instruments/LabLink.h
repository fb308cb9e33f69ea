#pragma once
// The exchanges of the calculator-based labs on the serial line: a command list sent as the
// list variable "L" (or as text in braces to the LabPro), and the measured data fetched as the
// list "cbldata". Each exchange flushes the port's input first and ends at the first failure;
// in simulation nothing is sent and the exchanges fail.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <span>
#include <vector>

namespace velora::core {
class AppState;
}

namespace velora::instruments {

inline constexpr int LabProNumber = 102;  // the catalogue number of the LabPro interface
inline constexpr int MaxLabListValues = 10;
inline constexpr char LabCommandListName[] = "L";
inline constexpr char LabDataListName[] = "cbldata";

// Sends a command list. For the LabPro (102) and the several-instrument modes (198, 199) the
// text goes out as "s{text}"; the others get the first count numbers of the comma-separated
// text (a missing or unreadable number counts 0) as the list "L". Numbers in text use ".".
bool SendLabCommand(core::AppState& state, int port, int count, QByteArrayView text,
                    bool showErrors);

// The list exchange: header, acknowledge and clear to send, data, acknowledge, end of
// transmission, acknowledge. Fails at once for no values, more than ten, a value that cannot be
// encoded, or in simulation. The messages of a failed step appear only with showErrors.
bool SendLabList(core::AppState& state, int port, QByteArrayView name, bool showErrors,
                 std::span<const double> values);

// Flushes the input and asks for "cbldata".
void RequestLabData(core::AppState& state, int port);

// The connection check of the link interfaces: the data request, answered with an acknowledge
// packet. Returns the bytes that came (empty when nothing did).
QByteArray LabInterfaceReply(core::AppState& state, int port);
bool IsLabAcknowledge(QByteArrayView reply);

struct LabReceiveOptions {
    bool ShowProgress = false;  // "Læser byte ..." in the memo's last line while it waits
    int FunctionChoice = 0;     // 1: only the first element is taken
};

// Fetches the "cbldata" list into values (cleared first). Its refusals are always shown; a
// count above the store's capacity is a memo line and fails the read.
bool ReceiveLabData(core::AppState& state, int port, std::vector<double>& values,
                    const LabReceiveOptions& options);

// A number for a command text: always "." and never the locale; decimals < 0 gives the
// shortest text that reads back the same.
QString LabNumberText(double value, int decimals = -1);

}  // namespace velora::instruments
