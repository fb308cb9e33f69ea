/*
 * Runs the "link" command line verb: Parse checks the words into a LinkRequest, the interface is
 * connected as the instrument dialog does, then the asked send goes out before the asked fetch on
 * the current port. Each exchange prints its own lines to Out, and the memo lines those exchanges
 * add are copied to Err. The exit code is 2 for a usage problem, 1 for a failed connection or
 * exchange, else 0.
 */
#include "instruments/LinkVerb.h"

#include <optional>
#include <vector>

#include "acquisition/ProbeVerb.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/Sinks.h"
#include "expr/ModelText.h"
#include "instruments/LabLink.h"

namespace velora::instruments {

namespace {

constexpr char kLinkUsage[] =
    "usage: velora-cli link --port COMn|PATH --apparatus 93|94|102|103 [--send \"a,b,c\"] "
    "[--fetch]\n";

// Exit code 2 with the problem followed by the usage text on Err, and nothing on Out.
expr::VerbOutput LinkUsage(const std::string& problem) {
    return {2, std::string(), "velora-cli link: " + problem + "\n" + kLinkUsage};
}

// Number stays 0 until --apparatus gives 93, 94, 102 or 103, so 0 marks it as missing; SendCount
// is the field count of Send.
struct LinkRequest {
    std::optional<acquisition::PortChoice> Port;
    int Number = 0;
    std::optional<QByteArray> Send;
    int SendCount = 0;
    bool Fetch = false;
};

// Every field a number with "." (an empty field counts 0, as the interface reads it).
bool ReadableList(const QByteArray& text, int& count) {
    const QList<QByteArray> fields = text.split(',');
    // Every field counts, empty ones too: "1,,2" gives 3, and an empty text is one empty field,
    // count 1.
    count = static_cast<int>(fields.size());
    for (const QByteArray& f : fields) {
        if (!f.trimmed().isEmpty() && !expr::ReadNumber(QString::fromLatin1(f)))
            return false;
    }
    // count is set even when false is returned; the list must hold 1 to MaxLabListValues fields.
    return count >= 1 && count <= MaxLabListValues;
}

// Returns an empty string on success, else the problem. A word given twice keeps its last value,
// and --fetch is the only word that takes no value.
std::string Parse(const QStringList& args, LinkRequest& r) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& word = args[i];
        if (word == QStringLiteral("--fetch")) {
            r.Fetch = true;
            continue;
        }
        if (word != QStringLiteral("--port") && word != QStringLiteral("--apparatus") &&
            word != QStringLiteral("--send")) {
            return "unexpected '" + word.toStdString() + "'";
        }
        if (i + 1 >= args.size())
            return word.toStdString() + " needs a value";
        const QString& value = args[++i];
        if (word == QStringLiteral("--port")) {
            r.Port = acquisition::ParsePort(value);
            if (!r.Port)
                return "--port needs COM1..COM8 or a device path";
        } else if (word == QStringLiteral("--apparatus")) {
            const auto n = core::ParseInteger(value);
            if (!n || (*n != 93 && *n != 94 && *n != 102 && *n != 103))
                return "--apparatus needs 93, 94, 102 or 103";
            r.Number = static_cast<int>(*n);
        } else {
            r.Send = value.toLatin1();
            if (!ReadableList(*r.Send, r.SendCount))
                return "--send needs one to ten numbers with '.' separated by ','";
        }
    }
    // Checked after the loop, so the words may come in any order.
    if (!r.Port || r.Number == 0)
        return "--port and --apparatus are needed";
    if (!r.Send && !r.Fetch)
        return "--send, --fetch or both are needed";
    return {};
}

}  // namespace

expr::VerbOutput RunLinkVerb(core::AppState& state, const QStringList& args) {
    LinkRequest request;
    if (const std::string problem = Parse(args, request); !problem.empty())
        return LinkUsage(problem);
    expr::VerbOutput out;
    const std::string problem =
        acquisition::ConnectInstrument(state, request.Port, request.Number, out.Err);
    if (!problem.empty()) {
        out.ExitCode = 1;
        out.Err += "velora-cli link: " + problem + "\n";
        return out;
    }
    // Taken after connecting, so only the memo lines that the send and the fetch add are copied to
    // Err below.
    const qsizetype memoBefore = state.Memo().Lines().size();
    const int port = state.Serial.CurrentPort;
    bool ok = true;
    // A failed send makes the exit code 1 but does not skip the fetch.
    if (request.Send) {
        const bool sent = SendLabCommand(state, port, request.SendCount, *request.Send, true);
        out.Out += sent ? "sent: yes\n" : "sent: no\n";
        ok = sent;
    }
    if (request.Fetch) {
        std::vector<double> values;
        RequestLabData(state, port);
        const bool fetched = ReceiveLabData(state, port, values, {});
        // A failed fetch prints no count or value lines, only its memo lines on Err.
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
