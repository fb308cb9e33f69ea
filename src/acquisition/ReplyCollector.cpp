// Byte filter and completeness rules of instrument replies.

#include "acquisition/ReplyCollector.h"

#include "acquisition/ReplyRules.h"
#include "instruments/InstrumentTable.h"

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
    using C = instruments::Completion;
    const qsizetype len = m_reply.size();
    const instruments::ReplyRow& rule = instruments::Instrument(m_rule.apparatus).Reply;
    switch (rule.Complete) {
        case C::Terminator:
            return terminatorSeen;
        case C::TerminatorAndOver:
            return terminatorSeen && len > rule.CompleteLength;
        case C::TerminatorAndOverAtCr:
            return terminatorSeen && len > rule.CompleteLength &&
                   lastByte == static_cast<std::uint8_t>(kCR);
        // Counted as they arrive: a meter that drops its line ends from the reply would never
        // complete if only what was kept were counted.
        case C::LineFeeds:
            return m_lineFeeds == m_rule.expectedLineCount;
        case C::Length:
            return len >= rule.CompleteLength;
        case C::ExpectedLength:
            return len >= m_rule.expectedReplyLength;
        case C::KitLength:
            return len >= m_rule.kitReplyLength;
    }
    return terminatorSeen;
}

}  // namespace velora::acquisition
