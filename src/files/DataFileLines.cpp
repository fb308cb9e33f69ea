/*
 * Walks a data file's bytes line by line through a LineCursor once a leading UTF-8 mark is
 * stripped. The mark decides whether every decoded line is read as UTF-8 or as Windows-1252.
 * MemoCollector keeps memo lines within a character budget and counts the rest, and MemoCutReport
 * turns that count into status text.
 */
#include "files/DataFileLines.h"

#include "core/IntegerText.h"
#include "core/text/Windows1252.h"

namespace velora::files {

namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr qsizetype kKeepCost = 16;
constexpr const char* kDefaultModelLines[] = {"f(t)=t", "a1=0", "a2=0", "a3=0", "a4=0"};

QByteArrayView WithoutMark(QByteArrayView bytes, bool& utf8) {
    // The mark is three bytes; the flag it sets is read by Decode for every line.
    utf8 = bytes.startsWith(QByteArrayView(kUtf8Mark, 3));
    return utf8 ? bytes.sliced(3) : bytes;
}

}  // namespace

DataFileLines::DataFileLines(QByteArrayView bytes) : m_cursor(WithoutMark(bytes, m_utf8)) {}

std::vector<QString> DataFileLines::Head(int count) {
    std::vector<QString> lines;
    QByteArrayView line;
    while (static_cast<int>(lines.size()) < count && m_cursor.Next(line))
        lines.push_back(Decode(line));
    return lines;
}

bool IsDefaultModelLine(QByteArrayView rest) {
    for (const char* line : kDefaultModelLines) {
        if (rest == QByteArrayView(line))
            return true;
    }
    return false;
}

QString DataFileLines::Decode(QByteArrayView line) const {
    return m_utf8 ? QString::fromUtf8(line) : core::text::DecodeWindows1252(line);
}

void MemoCollector::Add(QString line) {
    // A line costs its length plus 16: a 10-character line uses 26 of the MaxMemoCharsRead budget.
    const qsizetype cost = line.size() + kKeepCost;
    // Once one line is cut, every later line is cut too, even a short one that would fit, so the
    // kept lines are always a leading run of the memo.
    if (Cut > 0 || Chars + cost > MaxMemoCharsRead) {
        ++Cut;
        return;
    }
    Chars += cost;
    Lines.append(std::move(line));
}

QString MemoCutReport(int cut) {
    // A count of zero or less gives an empty text, which ReadDataFile's report list drops.
    if (cut <= 0)
        return QString();
    return core::IntegerText(cut) + QStringLiteral(" notelinjer i filen er udeladt");
}

}  // namespace velora::files
