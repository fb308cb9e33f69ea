#pragma once
// The fields of a spreadsheet line (".CSV"): a field that holds the separator, a quote or a line
// end is written between quotes with its quotes doubled. Reading also takes the older form of our
// own files, where no field was quoted: a quote that does not open a field is an ordinary
// character, and a quoted field that is never closed reads as the rest of the line.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace velora::files {

inline constexpr QChar CsvSeparator = u';';

// text as one field: quoted when it must be, as it is otherwise.
QString CsvField(const QString& text);
// text as one quoted field, always.
QString CsvQuoted(const QString& text);

// At most maxFields fields of line; a separator at the end of the line gives no empty last field
// (as the other data files are split).
QStringList SplitCsvFields(QStringView line, int maxFields);

// True when the whole line is one quoted field; its text (quotes undoubled) goes to text. The
// quote is one byte in every encoding our files use, so this works on the file's bytes.
bool IsOneQuotedField(QByteArrayView line, QByteArray& text);
// True when the line begins with a closed quoted field followed by the separator.
bool StartsWithQuotedField(QByteArrayView line);

}  // namespace velora::files
