#include "core/text/TextLines.h"

#include <algorithm>
#include <cstring>

namespace velora::core::text {

namespace {

// The first LF or CR from `from` on, or n. The bytes are searched a piece at a time, each for
// LF and then, before it, for CR: two library searches are far quicker than a loop over the
// bytes that asks for both, and a file of CR line ends is not searched to its end for an LF
// at every line.
qsizetype LineEnd(const char* data, qsizetype from, qsizetype n) {
    constexpr qsizetype kPiece = 512;
    while (from < n) {
        const qsizetype to = std::min(n, from + kPiece);
        const void* const lf = std::memchr(data + from, '\n', static_cast<std::size_t>(to - from));
        const qsizetype lfAt = lf != nullptr ? static_cast<const char*>(lf) - data : to;
        if (const void* const cr =
                std::memchr(data + from, '\r', static_cast<std::size_t>(lfAt - from)))
            return static_cast<const char*>(cr) - data;
        if (lf != nullptr)
            return lfAt;
        from = to;
    }
    return n;
}

}  // namespace

bool LineCursor::Next(QByteArrayView& line) {
    const qsizetype n = m_bytes.size();
    if (m_at >= n)
        return false;
    const char* const data = m_bytes.data();
    qsizetype end = LineEnd(data, m_at, n);
    line = QByteArrayView(data + m_at, std::min(end - m_at, m_maxLineLength));
    m_lastEnded = end < n;
    if (end < n && data[end] == '\r' && end + 1 < n && data[end + 1] == '\n')
        ++end;
    m_at = end + 1;
    ++m_lineNumber;
    return true;
}

bool LineCursor::NextNonEmpty(QByteArrayView& line) {
    const qsizetype n = m_bytes.size();
    const char* const data = m_bytes.data();
    // At the start of a line a line end means an empty line: LF, CR LF or a lone CR.
    while (m_at < n && (data[m_at] == '\n' || data[m_at] == '\r')) {
        if (data[m_at] == '\r' && m_at + 1 < n && data[m_at + 1] == '\n')
            ++m_at;
        ++m_at;
        ++m_lineNumber;
    }
    return Next(line);
}

std::vector<QByteArray> SplitLines(QByteArrayView bytes, qsizetype maxLineLength) {
    std::vector<QByteArray> lines;
    LineCursor cursor(bytes, maxLineLength);
    QByteArrayView line;
    while (cursor.Next(line))
        lines.emplace_back(line.data(), line.size());
    return lines;
}

}  // namespace velora::core::text
