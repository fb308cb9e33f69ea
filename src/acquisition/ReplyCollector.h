#pragma once
// Builds one instrument reply from the chunks read at each poll: drops or keeps line ends and
// the terminator by instrument, and decides after each chunk whether the reply is complete by
// the instrument's rule (terminator, length, or line count). No I/O.

#include <QByteArray>
#include <cstdint>
#include <span>

namespace velora::acquisition {

struct ReplyRule {
    std::uint16_t apparatus = 0;
    char terminator = '\r';
    std::uint16_t expectedReplyLength = 5;  // 107..110
    std::uint16_t kitReplyLength = 0;       // 133
    std::uint16_t expectedLineCount = 1;    // 28, 29
};

class ReplyCollector {
  public:
    explicit ReplyCollector(const ReplyRule& rule);

    // Handles one chunk (the caller keeps it to ReplyChunkLimit bytes). An empty chunk
    // changes nothing.
    void AddChunk(std::span<const std::uint8_t> chunk);

    const QByteArray& Reply() const { return m_reply; }
    bool Done() const { return m_done; }
    // What came after a text reply's terminator in the chunk that completed it: the start of
    // the next reply, which goes back to the line rather than onto the end of this one. The
    // line end right after the terminator belongs to this reply and is not in it.
    const QByteArray& Rest() const { return m_rest; }

  private:
    bool Complete(bool terminatorSeen, std::uint8_t lastByte) const;

    ReplyRule m_rule;
    bool m_raw;
    QByteArray m_reply;
    QByteArray m_rest;
    int m_lineFeeds = 0;  // LF bytes handled, kept in the reply or not
    bool m_done = false;
};

}  // namespace velora::acquisition
