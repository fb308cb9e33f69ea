#include "core/text/TextLines.h"

#include <algorithm>

namespace velora::core::text {

bool LineCursor::Next(QByteArrayView& line) {
    const qsizetype n = m_bytes.size();
    if (m_at >= n)
        return false;
    const char* const data = m_bytes.data();
    qsizetype end = m_at;
    while (end < n && data[end] != '\n' && data[end] != '\r')
        ++end;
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
