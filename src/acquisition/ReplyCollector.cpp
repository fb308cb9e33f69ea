// Byte filter and completeness rules of instrument replies.

#include "acquisition/ReplyCollector.h"

#include "acquisition/ReplyRules.h"

namespace velora::acquisition {

namespace {
constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kETX = '\x03';
}  // namespace

ReplyCollector::ReplyCollector(const ReplyRule& rule)
    : m_rule(rule), m_raw(IsRawInstrument(rule.apparatus)) {}

void ReplyCollector::AddChunk(std::span<const std::uint8_t> chunk) {
    if (chunk.empty())
        return;
    const char term = m_rule.terminator;
    // A terminator of ETX or 'm' is part of the value's frame, so it stays in the reply.
    const bool dropTerminator = term != kETX && term != 'm';
    bool terminatorSeen = m_done;
    for (std::size_t i = 0; i < chunk.size(); ++i) {
        const char c = static_cast<char>(chunk[i]);
        const bool skip = c == kCR || c == kLF || (dropTerminator && c == term);
        if (m_raw || !skip)
            m_reply.append(c);
        if (c == kLF)
            ++m_lineFeeds;
        if (c != term)
            continue;
        terminatorSeen = true;
        // A text line ends at its line end; binary frames may hold that byte as a value, and a
        // letter as terminator may stand inside the value's text, so those take the chunk.
        if (!m_done && !m_raw && (c == kCR || c == kLF) && !m_reply.isEmpty() &&
            Complete(true, chunk[i])) {
            std::size_t next = i + 1;
            while (next < chunk.size() && (chunk[next] == kCR || chunk[next] == kLF)) {
                if (chunk[next] == kLF)
                    ++m_lineFeeds;
                ++next;
            }
            m_rest = QByteArray(reinterpret_cast<const char*>(chunk.data() + next),
                                static_cast<qsizetype>(chunk.size() - next));
            m_done = true;
            return;
        }
    }
    m_done = Complete(terminatorSeen, chunk.back());
}

bool ReplyCollector::Complete(bool terminatorSeen, std::uint8_t lastByte) const {
    const qsizetype len = m_reply.size();
    switch (m_rule.apparatus) {
        case 11:
            return terminatorSeen && len > 18;
        case 22:
        case 25:
        case 26:
        case 75:
            return terminatorSeen && len > 4;
        case 56:
        case 76:
        case 88:
            return terminatorSeen && len > 2;
        case 64:
            return terminatorSeen && len > 6 && lastByte == static_cast<std::uint8_t>(kCR);
        case 116:
            return terminatorSeen && len > 10;
        case 134:
            return terminatorSeen && len > 14;
        // Counted as they arrive: number 29 drops its line ends from the reply, and counting
        // only what was kept would never complete.
        case 28:
        case 29:
            return m_lineFeeds == m_rule.expectedLineCount;
        case 86:
            return len >= 10;
        case 89:
        case 101:
            return len >= 14;
        case 131:
            return len >= 5;
        case 107:
        case 108:
        case 109:
        case 110:
            return len >= m_rule.expectedReplyLength;
        case 133:
            return len >= m_rule.kitReplyLength;
        default:
            return terminatorSeen;
    }
}

}  // namespace velora::acquisition
