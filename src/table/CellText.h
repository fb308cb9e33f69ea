#pragma once
// Numbers as the table shows, copies and reads them. The locale's decimal character is passed
// in; nothing here goes through the C or Qt locale.

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

namespace velora::table {

inline constexpr int MaxCellDecimals = 20;

// A numeric cell: fixed-point with the given decimals (never an exponent), right-aligned to at
// least 2 characters, "." replaced by decimal. The value is first taken to 15 significant
// digits and then rounded half away from zero, so 0.35 shows 0.4 as the pupil typed it.
QString CellText(double value, int decimals, QChar decimal);

// A value on the clipboard or in a spreadsheet cell: the shortest text that reads back as the
// same double, "." replaced by decimal.
QString ClipboardNumberText(double value, QChar decimal);

// The text as a finite number: blanks around it allowed, an optional sign, "." as the decimal
// point (callers replace the user's decimal character first).
std::optional<double> ReadNumber(QStringView text);

}  // namespace velora::table
