/*
 * Number and field texts for the data files. ExponentText rounds a double to 15 significant digits
 * through to_chars and lays them out in a fixed form with a sign column and a four-digit exponent;
 * NumberText uses the shared NumberTextWriter. Reading refuses a decimal comma. The first line's
 * magic word and separator are recognised here, and rows are split into views of at most MaxFields
 * fields without copying.
 */
#include "files/DataFileText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/IntegerText.h"
#include "core/Settings.h"
#include "core/text/NumberRead.h"
#include "files/NumberTextWriter.h"

namespace velora::files {

namespace {

// The pieces of the 15-digit exponent form: 15 mantissa digits and the decimal exponent.
struct Mantissa {
    bool Negative = false;
    // Always exactly 15 digit characters and no terminator; AppendExponentForm copies them by
    // count.
    char Digits[15];
    int Exponent = 0;
};

// Reads "d.ddddddddddddddde[+-]xx" (15 digits) into m.
void ReadScientific(const char* p, const char* end, Mantissa& m) {
    int n = 0;
    // The leading digit is always taken. Fraction digits follow until 'e' or 15 digits in all, and
    // any shortfall is padded with '0'.
    m.Digits[n++] = *p++;
    if (p < end && *p == '.') {
        ++p;
        while (p < end && *p != 'e' && n < 15)
            m.Digits[n++] = *p++;
    }
    while (n < 15)
        m.Digits[n++] = '0';
    // The next character is taken to be the 'e' that to_chars writes. A '+' is skipped, because
    // from_chars reads a '-' but not a '+'.
    ++p;  // 'e'
    if (p < end && *p == '+')
        ++p;
    std::from_chars(p, end, m.Exponent);
}

Mantissa SplitMantissa(double v) {
    Mantissa m;
    // NaN and infinities are written as zero.
    if (!std::isfinite(v))
        v = 0.0;
    m.Negative = v < 0.0;
    char buf[40];
    // "d.dddddddddddddde+XX": rounded to 15 significant digits.
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    ReadScientific(buf, r.ptr, m);
    return m;
}

void AppendExponentForm(QByteArray& out, const Mantissa& m) {
    // A space stands in for '+', so positive and negative numbers have the same width: 1234.5
    // gives " 1.23450000000000E+0003".
    out.append(m.Negative ? '-' : ' ');
    out.append(m.Digits[0]);
    out.append('.');
    out.append(m.Digits + 1, 14);
    out.append('E');
    out.append(m.Exponent < 0 ? '-' : '+');
    const int a = std::abs(m.Exponent);
    // Four exponent digits always; a double's exponent stays within three digits, so the thousands
    // digit is '0'.
    char exp[4] = {static_cast<char>('0' + a / 1000 % 10), static_cast<char>('0' + a / 100 % 10),
                   static_cast<char>('0' + a / 10 % 10), static_cast<char>('0' + a % 10)};
    out.append(exp, 4);
}

bool IsSeparatorChar(QChar c) {
    return c == u'\t' || c == u',' || c == u';';
}

}  // namespace

QString ExponentText(double v) {
    QByteArray out;
    AppendExponentForm(out, SplitMantissa(v));
    return QString::fromLatin1(out);
}

void AppendNumberText(QByteArray& out, double v) {
    char text[MaxNumberTextLength];
    // WriteNumberText returns the end of what it wrote, and the difference is the length to
    // append.
    out.append(text, WriteNumberText(text, v) - text);
}

QString NumberText(double v) {
    QByteArray out;
    AppendNumberText(out, v);
    return QString::fromLatin1(out);
}

std::optional<double> ParseNumber(QStringView text) {
    // A decimal comma is refused because ',' can be the field separator.
    return core::text::ReadNumber(text, core::text::DecimalComma::Refused);
}

std::optional<long long> ParseIntegerField(QStringView text) {
    return core::ParseInteger(text);
}

QChar SaveSeparator(const core::Settings& settings) {
    const QChar c = settings.ConfiguredSeparator;
    // Any configured character other than ',' or ';' saves with a tab.
    return (c == u',' || c == u';') ? c : QChar(u'\t');
}

bool HasMagicWord(QStringView line1) {
    if (line1.size() < 6)
        return false;
    // Each of the first six characters is upper-cased before it is compared, so "velora" matches
    // as well. A line shorter than six characters was already refused.
    auto is = [&](const char* word) {
        for (int i = 0; i < 6; ++i) {
            char16_t c = line1[i].unicode();
            if (c >= u'a' && c <= u'z')
                c = static_cast<char16_t>(c - u'a' + u'A');
            if (c != static_cast<char16_t>(word[i]))
                return false;
        }
        return true;
    };
    return is("VELORA") || is("DATATO");
}

QChar DetectSeparator(QStringView line1, QChar current) {
    // The search starts after the six-letter magic word, and the first tab, comma or semicolon
    // wins. A line with none keeps the current separator.
    for (qsizetype i = 6; i < line1.size(); ++i) {
        if (IsSeparatorChar(line1[i]))
            return line1[i];
    }
    return current;
}

namespace {

template <typename View, typename Char, typename Fields>
int SplitInto(View line, Char separator, Fields& fields) {
    // One pass over the characters: the fields of a row are short, and a search call per field
    // cost more than looking at each character.
    int count = 0;
    const auto* const data = line.data();
    const qsizetype size = line.size();
    qsizetype start = 0;
    // Empty fields between separators are kept, and fields past MaxFields are dropped: "1,,2"
    // gives "1", "" and "2".
    for (qsizetype at = 0; at < size && count < MaxFields; ++at) {
        if (data[at] == separator) {
            fields[static_cast<std::size_t>(count++)] = View(data + start, at - start);
            start = at + 1;
        }
    }
    // A separator at the end leaves start equal to size, so no empty last field is added: "1,2,"
    // gives two fields.
    if (count < MaxFields && start < size)
        fields[static_cast<std::size_t>(count++)] = View(data + start, size - start);
    return count;
}

}  // namespace

int SplitFieldViews(QStringView line, QChar separator, FieldViews& fields) {
    return SplitInto(line, separator, fields);
}

int SplitFieldBytes(QByteArrayView line, char separator, FieldBytes& fields) {
    return SplitInto(line, separator, fields);
}

QStringList SplitFields(QStringView line, QChar separator) {
    FieldViews views;
    const int count = SplitFieldViews(line, separator, views);
    QStringList fields;
    fields.reserve(count);
    for (int i = 0; i < count; ++i)
        fields.append(views[static_cast<std::size_t>(i)].toString());
    return fields;
}

QString ReplaceSeparator(QString text, QChar separator) {
    // A separator inside a cell's text becomes '.', so the text stays one field.
    text.replace(separator, QChar(u'.'));
    return text;
}

}  // namespace velora::files
