#pragma once
// The text of the data files' fields: the number text every writer uses, number parsing with the
// "." decimal point, the field separator (chosen from the settings for a save, found after the
// magic word of line 1 on a read), splitting a line into at most 19 fields, and the separator
// replacement in header texts.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>

namespace velora::core {
struct Settings;
}

namespace velora::files {

inline constexpr int MaxFields = 19;

// The 23-character exponent form: sign character (blank for v >= 0), one digit, ".", 14 digits,
// "E", exponent sign, 4 exponent digits; the mantissa is v rounded to 15 significant digits.
// Non-finite values give " 0.00000000000000E+0000".
QString ExponentText(double v);

// The number text of the files: |exponent| >= 7 gives the exponent form; otherwise the value cut
// (not rounded) to 7 significant digits as a plain decimal without trailing zeros. A
// non-negative value starts with a blank (" 1.5", "-0.25", " 12345.67", " 0").
QString NumberText(double v);
// The same, appended as ASCII bytes (for the writers, which build the file's bytes directly).
void AppendNumberText(QByteArray& out, double v);

// A number field as core::text::ReadNumber reads it, with "." as the only decimal point. Empty,
// text, "nan", "inf" and values out of the double range give nullopt (the readers then store 0).
std::optional<double> ParseNumber(QStringView text);
// An integer field (optional blanks and sign); nullopt when it is not one or out of range.
std::optional<long long> ParseIntegerField(QStringView text);

// The separator a save uses: the configured one when it is "," or ";", otherwise tab.
QChar SaveSeparator(const core::Settings& settings);

// True when line 1 starts with the magic word "VELORA" or "DATATO" (any letter case).
bool HasMagicWord(QStringView line1);

// The separator of a file: the first tab, "," or ";" after the magic word of line 1 (so a
// separator character inside the title does not count); `current` when there is none.
QChar DetectSeparator(QStringView line1, QChar current);

// Splits a line into 1..19 fields at `separator`: text behind the 19th separator is dropped, and
// a separator at the end of the line gives no empty last field. An empty line gives no fields.
QStringList SplitFields(QStringView line, QChar separator);
// The same without copying: the fields as views into line; returns their number (0..19).
using FieldViews = std::array<QStringView, MaxFields>;
int SplitFieldViews(QStringView line, QChar separator, FieldViews& fields);
// The same over a line's bytes (the separators are ASCII, so the fields are the same ones as
// in the decoded line).
using FieldBytes = std::array<QByteArrayView, MaxFields>;
int SplitFieldBytes(QByteArrayView line, char separator, FieldBytes& fields);

// Every `separator` in text becomes "." (for the texts of header lines 1 and 2).
QString ReplaceSeparator(QString text, QChar separator);

}  // namespace velora::files
