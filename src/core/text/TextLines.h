#pragma once
// Splitting the bytes of a text file into lines: CR LF, LF or CR end a line. A line longer than
// the cap is cut there and the rest of it dropped, so a file without line ends cannot make one
// huge line. LineCursor walks the lines as views into the one buffer, so a reader keeps (and
// decodes) only the lines it uses, however many the file has.

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace velora::core::text {

inline constexpr qsizetype MaxLineLength = 65536;

class LineCursor {
  public:
    explicit LineCursor(QByteArrayView bytes, qsizetype maxLineLength = MaxLineLength)
        : m_bytes(bytes), m_maxLineLength(maxLineLength) {}
    // The next line without its end; false after the last one.
    bool Next(QByteArrayView& line);
    // The same, passing over empty lines (still counted) in one quick scan: a file of millions
    // of empty lines costs one pass over its bytes.
    bool NextNonEmpty(QByteArrayView& line);
    // The number of lines handed out so far (the last one's number, counted from 1).
    int LineNumber() const { return m_lineNumber; }
    // False when the line handed out last ran to the end of the bytes without a line end: the
    // last line of a file whose writing was cut short.
    bool LastEnded() const { return m_lastEnded; }

  private:
    QByteArrayView m_bytes;
    qsizetype m_maxLineLength;
    qsizetype m_at = 0;
    int m_lineNumber = 0;
    bool m_lastEnded = true;
};

std::vector<QByteArray> SplitLines(QByteArrayView bytes, qsizetype maxLineLength = MaxLineLength);

}  // namespace velora::core::text
