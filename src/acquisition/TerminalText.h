#pragma once
// What the terminal writes into the memo: the received bytes as lines (with the instruments'
// own tidying and the optional number listings), the time-stamped "&Dialog" line, the status
// line, and the clipboard text of "&Kopi".

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>

namespace velora::acquisition {

// The memo lines for bytes received from instrument number: CR ends a line (LF too where the
// instrument's terminal row says so, otherwise LF is skipped); the row's tidying applies to the
// lines and its block lines come first. With listNumbers the bytes follow in decimal (10 a line)
// and in hex (20 a line). A last line without CR comes at the end, without trailing spaces.
QStringList SplitReceived(int number, QByteArrayView bytes, QChar decimal, bool listNumbers);

// "    1;    0,52; 12.5": the exchange's number, its seconds since the dialog began, the reply.
QString DialogLine(int index, double seconds, const QString& reply, QChar decimal);
inline constexpr char16_t DialogHeader[] = u"  nr;    t/s;   måling";

// "bytes ind: " and the count, right-aligned in 2.
QString StatusLine(int waiting);

// The clipboard text of "&Kopi" for the memo's text and selection: a selection that starts after
// the first character and is neither empty nor the whole text is copied as it is. Otherwise every
// line, its field separator (the instrument's terminal row's) turned into the list separator, each
// ended by CR LF, and one list separator after the last.
QString CopyText(const QString& text, qsizetype selectionStart, qsizetype selectionLength,
                 int number, QChar listSeparator);

}  // namespace velora::acquisition
