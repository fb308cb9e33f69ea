#include "files/CsvFields.h"

namespace velora::files {

namespace {

bool IsQuote(QChar c) {
    return c == u'"';
}
bool IsQuote(char c) {
    return c == '"';
}

// The index just after the quote that closes the quoted field starting at line[from], or -1;
// the field's text (quotes undoubled) goes to text when it is given.
template <typename View, typename Text>
qsizetype QuotedEnd(View line, qsizetype from, Text* text) {
    for (qsizetype i = from + 1; i < line.size(); ++i) {
        if (!IsQuote(line[i])) {
            if (text)
                *text += line[i];
        } else if (i + 1 < line.size() && IsQuote(line[i + 1])) {
            if (text)
                *text += line[i];
            ++i;
        } else {
            return i + 1;
        }
    }
    return -1;
}

}  // namespace

QString CsvQuoted(const QString& text) {
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString CsvField(const QString& text) {
    const bool plain = !text.contains(CsvSeparator) && !text.contains(u'"') &&
                       !text.contains(u'\r') && !text.contains(u'\n');
    return plain ? text : CsvQuoted(text);
}

QStringList SplitCsvFields(QStringView line, int maxFields) {
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n && fields.size() < maxFields) {
        QString field;
        const qsizetype closed = IsQuote(line[i]) ? QuotedEnd(line, i, &field) : -1;
        if (closed < 0)
            field.clear();
        // A field that is not quoted (or whose quote is never closed, as the older form wrote a
        // text that began with one) runs as it is to the separator; after a closing quote, what
        // comes before the separator belongs to the field too.
        const qsizetype from = closed < 0 ? i : closed;
        const qsizetype end = line.indexOf(CsvSeparator, from);
        field += line.mid(from, (end < 0 ? n : end) - from);
        i = end < 0 ? n : end;
        fields.append(field);
        if (i < n)
            ++i;  // the separator
        else
            break;
    }
    return fields;
}

bool IsOneQuotedField(QByteArrayView line, QByteArray& text) {
    text.clear();
    return !line.isEmpty() && IsQuote(line[0]) && QuotedEnd(line, 0, &text) == line.size();
}

bool StartsWithQuotedField(QByteArrayView line) {
    if (line.isEmpty() || !IsQuote(line[0]))
        return false;
    const qsizetype end = QuotedEnd(line, 0, static_cast<QByteArray*>(nullptr));
    return end > 0 && end < line.size() && line[end] == CsvSeparator.toLatin1();
}

}  // namespace velora::files
