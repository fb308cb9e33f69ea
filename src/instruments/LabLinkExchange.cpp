/*
 * Runs the link exchange for the command line. It connects the interface as the instrument dialog
 * does, then optionally sends a command list and fetches the data list. Results go to Out and
 * problems to Err, and memo lines added during the exchange are copied to Err as well.
 */
#include "instruments/LabLinkExchange.h"

#include <optional>
#include <vector>

#include "acquisition/InstrumentProbe.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/Sinks.h"
#include "expr/ModelText.h"
#include "instruments/LabLink.h"

namespace velora::instruments {

bool IsLabLinkNumber(long long number) {
    return number == 93 || number == 94 || number == 102 || number == 103;
}

// Every field must be empty or read as a number, else the answer is 0: "3,0.5,-1,0" gives 4,
// "3,,1" gives 3, "3,x" gives 0, and eleven fields give 0.
int CommandListCount(const QByteArray& text) {
    const QList<QByteArray> fields = text.split(',');
    const auto count = static_cast<int>(fields.size());
    for (const QByteArray& f : fields) {
        if (!f.trimmed().isEmpty() && !expr::ReadNumber(QString::fromLatin1(f)))
            return 0;
    }
    return count >= 1 && count <= MaxLabListValues ? count : 0;
}

expr::VerbOutput ExchangeWithLabLink(core::AppState& state, const LinkRequest& request) {
    expr::VerbOutput out;
    // A non-empty problem text means the interface did not connect, and nothing is sent.
    const std::string problem =
        acquisition::ConnectInstrument(state, request.Port, request.Number, out.Err);
    if (!problem.empty()) {
        out.ExitCode = 1;
        out.Err += "velora-cli link: " + problem + "\n";
        return out;
    }
    // Lines before this index predate the exchange and are not copied to Err.
    const qsizetype memoBefore = state.Memo().Lines().size();
    const int port = state.Serial.CurrentPort;
    bool ok = true;
    if (request.Send) {
        // A count of 0 still sends the text to the LabPro and the several-instrument modes, while
        // the list path refuses it.
        const bool sent =
            SendLabCommand(state, port, CommandListCount(*request.Send), *request.Send, true);
        out.Out += sent ? "sent: yes\n" : "sent: no\n";
        ok = sent;
    }
    if (request.Fetch) {
        std::vector<double> values;
        // The request must come before ReceiveLabData, which reads a reply without asking for one.
        RequestLabData(state, port);
        const bool fetched = ReceiveLabData(state, port, values, {});
        if (fetched) {
            out.Out +=
                "count: " + core::IntegerText(static_cast<long long>(values.size())).toStdString() +
                "\n";
            for (const double v : values)
                out.Out += "value: " + expr::ExactNumberText(v).toStdString() + "\n";
        }
        ok = ok && fetched;
    }
    const QStringList memo = state.Memo().Lines();
    for (qsizetype i = memoBefore; i < memo.size(); ++i)
        out.Err += memo[i].toStdString() + "\n";
    out.ExitCode = ok ? 0 : 1;
    return out;
}

}  // namespace velora::instruments
