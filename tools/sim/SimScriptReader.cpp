// Line-by-line reader of simulator scripts.

#include "sim/SimScriptReader.h"

#include "sim/LinkResponder.h"
#include "sim/SimFiles.h"

#include <QDir>
#include <QFileInfo>

#include <QList>
#include <algorithm>
#include <charconv>

namespace velora::sim {

namespace {

// Returns -1 for a character that is not hex, so Unescape can keep the text as written.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The whole text must be decimal digits. A '+', a space, trailing characters, an empty text or a
// value past int's range all give nothing, and so does a negative value.
std::optional<int> Number(QByteArrayView text) {
    int v = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    if (r.ec != std::errc() || r.ptr != end || v < 0)
        return std::nullopt;
    return v;
}

// "9600 N 8 2": speed, parity, data bits, stop bits.
std::optional<SimLine> LineFrom(const QByteArray& text) {
    // simplified collapses runs of spaces and tabs, so "9600  N 8 2" splits into four parts.
    const QList<QByteArray> parts = text.simplified().split(' ');
    if (parts.size() != 4 || parts[1].size() != 1)
        return std::nullopt;
    const auto baud = Number(parts[0]);
    const auto dataBits = Number(parts[2]);
    const auto stopBits = Number(parts[3]);
    const char parity = parts[1][0];
    // For example, "9600 E 7 1" is accepted, while "0 N 8 1", "9600 X 8 1" and "9600 N 8 3" are
    // refused.
    if (!baud || *baud == 0 || (parity != 'N' && parity != 'E' && parity != 'O') || !dataBits ||
        *dataBits < 5 || *dataBits > 8 || !stopBits || (*stopBits != 1 && *stopBits != 2)) {
        return std::nullopt;
    }
    return SimLine{*baud, parity, static_cast<std::uint8_t>(*dataBits),
                   static_cast<std::uint8_t>(*stopBits)};
}

// "first rest": the first word and what follows it (trimmed).
std::pair<QByteArray, QByteArray> SplitWord(const QByteArray& line) {
    // The split is at the first space only. A line without a space is all word, with an empty
    // rest.
    const qsizetype space = line.indexOf(' ');
    if (space < 0)
        return {line, {}};
    return {line.left(space), line.mid(space + 1).trimmed()};
}

}  // namespace

// Handles one backslash escape at a time. A trailing backslash is kept, and an unknown escape such
// as "\q" is kept with its backslash. "\x41" gives the byte 4 * 16 + 1 = 65.
QByteArray Unescape(QByteArrayView text) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\' || i + 1 >= text.size()) {
            out.append(c);
            continue;
        }
        const char e = text[++i];
        switch (e) {
            case 'r':
                out.append('\r');
                break;
            case 'n':
                out.append('\n');
                break;
            case 't':
                out.append('\t');
                break;
            case '\\':
                out.append('\\');
                break;
            case 'x': {
                const int hi = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
                const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
                if (hi < 0 || lo < 0) {
                    // With fewer than two hex digits, "\x" is kept as written and the digits after
                    // it are read again as plain text.
                    out.append("\\x");
                    break;
                }
                out.append(static_cast<char>(hi * 16 + lo));
                i += 2;
                break;
            }
            default:
                out.append('\\').append(e);
                break;
        }
    }
    return out;
}

namespace {

// " | " separates the replies of a cycle; a '|' byte inside a reply stays.
std::vector<QByteArray> Cycle(QByteArray replies) {
    // Splits only at a bar with a space on each side, so "A | B|C" gives "A" and "B|C". Each part
    // is unescaped after the split, so an escaped bar never splits. An empty text gives one empty
    // part.
    std::vector<QByteArray> out;
    for (qsizetype bar = replies.indexOf(" | "); bar >= 0; bar = replies.indexOf(" | ")) {
        out.push_back(Unescape(replies.left(bar)));
        replies.remove(0, bar + 3);
    }
    out.push_back(Unescape(replies));
    return out;
}

}  // namespace

// The comparison is exact and case-sensitive; an unknown name leaves fault unchanged.
bool FaultFromName(const QString& name, Fault& fault) {
    static const std::pair<const char*, Fault> kNames[] = {{"none", Fault::None},
                                                           {"silence", Fault::Silence},
                                                           {"echo", Fault::Echo},
                                                           {"wrong-id", Fault::WrongId},
                                                           {"garbage", Fault::Garbage},
                                                           {"split", Fault::Split},
                                                           {"no-terminator", Fault::NoTerminator},
                                                           {"burst", Fault::Burst},
                                                           {"hang-up", Fault::HangUp}};
    for (const auto& [text, value] : kNames) {
        if (name == QLatin1String(text)) {
            fault = value;
            return true;
        }
    }
    return false;
}

std::optional<SimScript> ReadSimScript(const QByteArray& text, QString& error,
                                       const QString& folder) {
    SimScript script;
    // Lines are split at LF only; trimmed also removes the CR of CRLF files.
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray line = lines[n].trimmed();
        // Builds "line N: what" with N counted from 1, and returns nullopt, which the optional
        // return converts.
        const auto fail = [&](const char* what) {
            char number[24];
            const auto end = std::to_chars(number, number + sizeof number, n + 1).ptr;
            error = QStringLiteral("line ") + QString::fromLatin1(number, end - number) +
                    QStringLiteral(": ") + QLatin1String(what);
            return std::nullopt;
        };
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const auto [word, rest] = SplitWord(line);
        if (word == "name") {
            script.name = QString::fromUtf8(rest);
        } else if (word == "request-end") {
            // "none" leaves the ending empty, and TakeRequest then matches as bytes arrive. A
            // later request-end, name, pace or fault line overrides an earlier one; the other
            // directives accumulate.
            script.requestEnd = rest == "none" ? QByteArray() : Unescape(rest);
        } else if (word == "pace") {
            if (rest != "baud" && rest != "fast")
                return fail("pace is baud or fast");
            script.paced = rest == "baud";
        } else if (word == "baud") {
            // A "baud" with nothing after it splits into one empty word, which Number refuses.
            for (const QByteArray& b : rest.simplified().split(' ')) {
                const auto rate = Number(b);
                if (!rate || *rate == 0)
                    return fail("baud rates are positive numbers");
                script.bauds.push_back(*rate);
            }
        } else if (word == "line") {
            const auto simLine = LineFrom(rest);
            if (!simLine)
                return fail("a line is: baud N|E|O data-bits 1|2");
            script.lines.push_back(*simLine);
        } else if (word == "switch") {
            // " => line " is 9 bytes long. arrow <= 0 refuses a switch with an empty request.
            const qsizetype arrow = rest.indexOf(" => line ");
            const auto simLine = arrow < 0 ? std::nullopt : LineFrom(rest.mid(arrow + 9));
            if (arrow <= 0 || !simLine)
                return fail("a switch is: request => line baud N|E|O data-bits 1|2");
            script.switches.push_back({Unescape(rest.left(arrow)), *simLine});
        } else if (word == "exact" || word == "prefix" || word == "regex") {
            // The first " => " ends the request, so an exact or prefix request cannot contain " =>
            // ", while a reply can.
            qsizetype arrow = rest.indexOf(" => ");
            QByteArray replies;
            if (arrow >= 0) {
                replies = rest.mid(arrow + 4);
            } else if (rest.endsWith(" =>")) {
                // replies stays empty, so Cycle yields one empty reply and the rule answers
                // nothing.
                arrow = rest.size() - 3;  // a request the instrument takes without answering
            } else {
                return fail("a rule is: request => reply");
            }
            ReplyRule rule;
            rule.cycle = Cycle(replies);
            rule.reply = rule.cycle.front();
            // A lone reply leaves cycle empty, so a non-empty cycle always holds at least two
            // replies.
            if (rule.cycle.size() == 1)
                rule.cycle.clear();
            const QByteArray request = rest.left(arrow);
            if (word == "regex") {
                rule.kind = MatchKind::Regex;
                // A regex request is not unescaped; it goes to QRegularExpression as written.
                rule.regex = QRegularExpression(QString::fromLatin1(request));
                if (!rule.regex.isValid())
                    return fail("invalid regular expression");
            } else {
                rule.kind = word == "exact" ? MatchKind::Exact : MatchKind::Prefix;
                rule.request = Unescape(request);
            }
            script.rules.push_back(std::move(rule));
        } else if (word == "then") {
            const auto [pause, reply] = SplitWord(rest);
            const auto ms = Number(pause);
            // "then" attaches to the latest rule. A pause of 0 is accepted, but a reply that is
            // empty after the pause is not.
            if (script.rules.empty() || !ms || reply.isEmpty())
                return fail("then follows a rule and takes a pause and a reply");
            script.rules.back().then.emplace_back(*ms, Unescape(reply));
        } else if (word == "from") {
            if (script.rules.empty() || rest.isEmpty())
                return fail("from follows a rule and names a file");
            if (folder.isEmpty())
                return fail("from needs the script's folder");
            // Only a file beside the script or below its folder: a script passed around must
            // not send /etc/passwd down the line.
            const QString path = FileInsideFolder(folder, QString::fromUtf8(rest));
            // A name that exists but resolves outside the folder gets its own error; a name that
            // does not exist falls through with "no such file".
            if (path.isEmpty() && QFileInfo::exists(QDir(folder).filePath(QString::fromUtf8(rest))))
                return fail("the reply file must lie in the script's folder");
            QString problem = QStringLiteral("no such file");
            std::optional<QByteArray> bytes =
                path.isEmpty() ? std::nullopt : ReadSimFile(path, problem);
            if (!bytes)
                return fail(
                    ("the reply file cannot be read (" + problem.toStdString() + ")").c_str());
            ReplyRule& rule = script.rules.back();
            rule.reply = std::move(*bytes);
            // The file's bytes replace the reply and any cycle; the rule's "then" replies stay.
            rule.cycle.clear();
        } else if (word == "every") {
            // For example, "every 500 after START\r A\r | B\r" gives a period of 500, a start
            // request of "START" plus CR after unescaping, and the two frames "A\r" and "B\r".
            const auto [period, afterPeriod] = SplitWord(rest);
            const auto ms = Number(period);
            QByteArray frame = afterPeriod;
            QByteArray startAfter;
            if (const auto [first, tail] = SplitWord(afterPeriod); first == "after") {
                const auto [request, frames] = SplitWord(tail);
                startAfter = Unescape(request);
                frame = frames;
                // Empty when "after" is followed by nothing, because the request is the next
                // single word.
                if (startAfter.isEmpty())
                    return fail("every ... after takes a request without spaces");
            }
            std::vector<QByteArray> frames = Cycle(frame);
            const bool anyEmpty = std::any_of(frames.begin(), frames.end(),
                                              [](const QByteArray& f) { return f.isEmpty(); });
            // Refuses a period of 0 or a missing period, and any empty frame. This includes a bare
            // "every 500", since Cycle of an empty text gives one empty frame.
            if (!ms || *ms == 0 || anyEmpty)
                return fail("every takes a period and a frame");
            script.unsolicited.push_back({*ms, std::move(frames), std::move(startAfter)});
        } else if (word == "fault") {
            // The size and the gap are optional and only replace the defaults when given; words
            // after the third are ignored. A size or gap of 0 is accepted.
            const QList<QByteArray> parts = rest.simplified().split(' ');
            // An empty rest gives an empty name, which no fault matches.
            if (!FaultFromName(QString::fromLatin1(parts.value(0)), script.fault.fault)) {
                return fail("unknown fault");
            }
            if (parts.size() > 1) {
                const auto size = Number(parts[1]);
                if (!size || *size > MaxFaultSize)
                    return fail("the fault's size is a number up to 65536");
                script.fault.size = *size;
            }
            if (parts.size() > 2) {
                const auto gap = Number(parts[2]);
                if (!gap || *gap > MaxFaultGapMs)
                    return fail("the fault's gap is a number of ms up to 60000");
                script.fault.gapMs = *gap;
            }
        } else if (IsLinkDirective(word)) {
            // An empty problem text means the link directive was accepted.
            const QString problem = ReadLinkDirective(script.link, word, rest);
            if (!problem.isEmpty())
                return fail(problem.toLatin1().constData());
        } else {
            return fail("unknown directive");
        }
    }
    return script;
}

}  // namespace velora::sim
