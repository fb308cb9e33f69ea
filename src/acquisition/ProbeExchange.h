#pragma once
// One identification exchange of the connection probe, and the plain queries the profiles use.
// All on the current port, with the active instrument's reply settings.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <string_view>

namespace velora::core {
class AppState;
class IMemoSink;
}  // namespace velora::core

namespace velora::acquisition {

struct StepResult {
    bool TimedOut = false;
    QByteArray Raw;  // the reply as it came, before it was rewritten for matching
};

// Asks with command, shows the (rewritten) reply in memo and checks that it starts with one of
// the accepted prefixes (none, or an empty first one: any reply) and, when minVersion is above 0,
// that it carries at least that version. Leaves LastReply, OperationFailed, ProbeFailed,
// ProbeVersion and PlusReply. In simulation the reply is the expected one.
StepResult ProbeStep(core::AppState& state, core::IMemoSink& memo, int number,
                     QByteArrayView command, const std::array<std::string_view, 4>& accepted,
                     double minVersion);

// SendCommand and ReceiveReply on the current port; the reply also goes into LastReply.
QByteArray QueryReply(core::AppState& state, QByteArrayView text);

// Up to six times ENQ as a query, 0.1 s apart, until the reply starts with ACK; the first byte
// of the last reply (0 for none).
char EnqHandshake(core::AppState& state);

// The memo lines of a time-out: the line the instrument was given and who may be switched off.
void WriteTimeoutLines(core::AppState& state, core::IMemoSink& memo);

// Marks the probe failed with the two lines of a wrong instrument.
void FailWrongInstrument(core::AppState& state, core::IMemoSink& memo);

// A reply as the memo shows it.
QString MemoText(QByteArrayView reply);

}  // namespace velora::acquisition
