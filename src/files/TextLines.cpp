/*
 * Splits raw bytes into lines at CR LF, a lone LF or a lone CR, and cuts each line at
 * maxLineLength; empty input gives no lines, and a final line end adds no empty line.
 */
#include "files/TextLines.h"

#include <algorithm>

namespace velora::files {

std::vector<QByteArray> SplitLines(QByteArrayView bytes, qsizetype maxLineLength) {
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const qsizetype len = std::min(end - start, maxLineLength);
        lines.emplace_back(bytes.data() + start, len);
        // Takes CR LF as one line end: "a\r\nb" gives "a" and "b", but "a\n\rb" gives "a", "" and
        // "b".
        if (end < n && bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

}  // namespace velora::files
