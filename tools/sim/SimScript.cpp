// Looking a request up in a script, shared by the simulator and the tests that check scripts.

#include "sim/SimScript.h"

#include <algorithm>

namespace velora::sim {

namespace {

// Only the two ends are stripped. For example, "\r\nID?\r" becomes "ID?", while a CR inside a
// request stays.
QByteArray StripLineEnds(QByteArray request) {
    while (!request.isEmpty() && (request.front() == '\r' || request.front() == '\n')) {
        request.remove(0, 1);
    }
    while (!request.isEmpty() && (request.back() == '\r' || request.back() == '\n')) {
        request.chop(1);
    }
    return request;
}

}  // namespace

std::optional<QByteArray> TakeRequest(const SimScript& script, QByteArray& input) {
    const QByteArray& end = script.requestEnd;
    if (end.isEmpty()) {
        // Bytes the script does not know (another program's greeting) must not block it.
        QByteArray request;
        // Latin-1 maps each byte to one character, so a match offset in latin is the same as a
        // byte offset in input.
        const QString latin = QString::fromLatin1(input);
        for (const auto& rule : script.rules) {
            if (rule.kind != MatchKind::Regex)
                continue;
            const QRegularExpressionMatch m = rule.regex.match(latin);
            // The match must reach the end of the input and be non-empty. The request is taken
            // from the match's start, and the bytes before it are dropped.
            if (m.hasMatch() && m.capturedEnd() == latin.size() && m.capturedLength() > 0) {
                request = input.mid(m.capturedStart());
                break;
            }
        }
        // Exact rules are tried only when no regex rule took the input; the first exact request
        // the input ends with wins.
        for (const auto& rule : script.rules) {
            if (!request.isEmpty())
                break;
            if (rule.kind == MatchKind::Exact && !rule.request.isEmpty() &&
                input.endsWith(rule.request)) {
                request = rule.request;
                break;
            }
        }
        // Switch requests come last. The input is cleared whole once any request is found.
        for (const auto& change : script.switches) {
            if (request.isEmpty() && !change.request.isEmpty() && input.endsWith(change.request))
                request = change.request;
        }
        if (request.isEmpty())
            return std::nullopt;
        input.clear();
        return request;
    }
    // Empty pieces between endings are skipped. With end "\r" and input "\r\rID?\rMEAS", two empty
    // pieces are dropped, "ID?" is returned, and "MEAS" waits for its ending.
    for (qsizetype at = input.indexOf(end); at >= 0; at = input.indexOf(end)) {
        QByteArray request = StripLineEnds(input.left(at));
        input.remove(0, at + end.size());
        if (!request.isEmpty())
            return request;
    }
    return std::nullopt;
}

const ReplyRule* FindRule(const SimScript& script, const QByteArray& request) {
    const QString latin = QString::fromLatin1(request);
    for (const auto& rule : script.rules) {
        // Rules are tried in script order and the first hit wins. A regex is not anchored unless
        // the script writes ^ or $.
        const bool hit = rule.kind == MatchKind::Exact    ? request == rule.request
                         : rule.kind == MatchKind::Prefix ? request.startsWith(rule.request)
                                                          : rule.regex.match(latin).hasMatch();
        if (hit)
            return &rule;
    }
    return nullptr;
}

const SimLine* SwitchedLine(const SimScript& script, const QByteArray& request) {
    for (const auto& change : script.switches) {
        // Only a switch whose request equals the whole request counts.
        if (change.request == request)
            return &change.line;
    }
    return nullptr;
}

// For example, with one line "9600 N 8 2", a slave at 9600 baud with 1 stop bit does not match.
bool LineMatches(const std::vector<SimLine>& lines, std::int32_t baud, int stopBits) {
    return lines.empty() || std::any_of(lines.begin(), lines.end(), [&](const SimLine& line) {
               return line.baud == baud && line.stopBits == stopBits;
           });
}

}  // namespace velora::sim
