#pragma once
// The table format dialog's logic ("Tabelformat"): its form with a working copy of the prefixes,
// the prefix letter in a column's name, and OK (clear, prefixes, size, "Udfyld søjle A").

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

#include "core/TableColumns.h"

namespace velora::core {
class AppState;
}

namespace velora::table {

inline constexpr int MinFormatDecimals = 1;
inline constexpr int MaxFormatDecimals = 6;
inline constexpr int PrefixCount = 9;

// "p = E-12" .. "T = E12", in prefix order.
QString PrefixCaption(int prefix);
// The prefix's letter in a column name: p, n, µ, m, blank, k, M, G, T.
QChar PrefixLetter(int prefix);
// The display factor of a prefix: 10^(12 - 3 prefix).
double PrefixFactor(int prefix);

// A column's name after its prefix changed: the letter and a blank in front when it had none,
// else the first character becomes the new letter; leading blanks then go while at least two
// characters remain ("U/V" -> "m U/V" -> "U/V").
QString PrefixedName(const QString& name, int oldPrefix, int newPrefix);
// The name without the prefix letter and blank, when the column has a prefix.
QString NameWithoutPrefix(const core::TableColumns& t, int column);

struct TableFormatForm {
    int Columns = 7;  // "Antal søjler" 1..19
    int Rows = 1;     // "Antal rækker" 1..4396
    int Column = 1;   // the column whose decimals and prefix are shown
    std::array<std::uint8_t, core::TableGridColumnLimit> Prefix{};  // the working copy
    bool FillColumnA = false;                                       // "Udfyld søjle A"
    QString Minimum;
    QString Maximum;
    bool ClearAll = false;  // "Slet alt"
};

// The dialog's start: the table's size, the current column, the prefixes, and the first and last
// value of column A as "Minimum" and "Maximum".
TableFormatForm TableFormatFormOf(const core::TableColumns& t, QChar decimal);

// "Antal decimaler" takes effect at once, whether the dialog ends with OK or not.
void SetColumnDecimals(core::AppState& state, int column, int decimals);

enum class FormatControl { None, Minimum, Maximum };

// OK: "Minimum" and "Maximum" are checked first when column A is to be filled (the box that is
// not a number gets the focus and nothing changes); then "Slet alt", the prefixes, the size and
// the fill. The control to focus, None when applied.
FormatControl ApplyTableFormat(core::AppState& state, const TableFormatForm& form);

}  // namespace velora::table
