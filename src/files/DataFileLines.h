#pragma once
// The lines of a graph or sound file as the readers walk them. The header lines are decoded at
// once; every later line stays a view into the file's bytes until the reader decides to keep it,
// so a file of millions of lines costs no more than its bytes. A UTF-8 byte-order mark (a file
// saved by an editor) is skipped and the lines are then decoded as UTF-8.
//
// Memo lines are kept only up to MaxMemoCharsRead characters (a line counts 16 more for its
// keeping): a file of nothing but quoted lines cannot fill the memory.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/text/TextLines.h"

namespace velora::files {

inline constexpr qsizetype MaxMemoCharsRead = qsizetype{1} << 20;

class DataFileLines {
  public:
    explicit DataFileLines(QByteArrayView bytes);
    // The first count lines, decoded (fewer when the file is shorter).
    std::vector<QString> Head(int count);
    // The next line's bytes that is not empty; false after the last line.
    bool NextNonEmpty(QByteArrayView& line) { return m_cursor.NextNonEmpty(line); }
    // The number of the line Next gave last, counted from 1.
    int LineNumber() const { return m_cursor.LineNumber(); }
    // False when that line is the file's last and has no line end (its writing was cut short).
    bool LastEnded() const { return m_cursor.LastEnded(); }
    QString Decode(QByteArrayView line) const;

  private:
    bool m_utf8 = false;  // set while m_cursor is made: declared first
    core::text::LineCursor m_cursor;
};

// Collects memo lines up to the cap; lines after it are counted in Cut.
struct MemoCollector {
    QStringList& Lines;
    qsizetype Chars = 0;
    int Cut = 0;
    void Add(QString line);
    // True once a line was cut: every later memo line is only counted, so a reader need not
    // even decode it.
    bool Full() const { return Cut > 0; }
};

// True for the lines every save writes after the memo ("f(t)=t", "a1=0" .. "a4=0", after the
// quote): they are not memo lines when read back.
bool IsDefaultModelLine(QByteArrayView rest);

// The status-bar text for memo lines that were not kept; empty when none were cut.
QString MemoCutReport(int cut);

}  // namespace velora::files
