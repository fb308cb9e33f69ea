// The format dialog's logic on the table's columns.

#include "table/TableFormat.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/AppState.h"
#include "expr/ModelText.h"
#include "table/CellText.h"
#include "table/TableCommands.h"

namespace velora::table {

namespace {

constexpr std::array<const char16_t*, PrefixCount> kPrefixCaptions = {
    u"p = E-12", u"n = E-9", u"µ = E-6", u"m = E-3", u"ingen",
    u"k = E3",   u"M = E6",  u"G = E9",  u"T = E12"};
constexpr char16_t kPrefixLetters[PrefixCount + 1] = u"pnµm kMGT";

// Guards every lookup in the prefix tables, which hold PrefixCount entries, indices 0..8.
bool IsPrefix(int prefix) {
    return prefix >= 0 && prefix < PrefixCount;
}

}  // namespace

QString PrefixCaption(int prefix) {
    return IsPrefix(prefix) ? QString::fromUtf16(kPrefixCaptions[static_cast<std::size_t>(prefix)])
                            : QString();
}

// A prefix out of range gets a blank, the same letter as index 4.
QChar PrefixLetter(int prefix) {
    return IsPrefix(prefix) ? QChar(kPrefixLetters[prefix]) : QChar(u' ');
}

// The clamp keeps any prefix in range, so the factor is always finite. Prefix 3 (m) gives 10^(12 -
// 9) = 1000, so 0.005 is shown as 5. Prefix 4 gives 1 and prefix 8 gives 10^-12.
double PrefixFactor(int prefix) {
    return std::pow(10.0, 12 - 3 * std::clamp(prefix, 0, PrefixCount - 1));
}

QString PrefixedName(const QString& name, int oldPrefix, int newPrefix) {
    QString out = name;
    if (oldPrefix == core::TableDefaultPrefix || out.isEmpty())
        out = QString(PrefixLetter(newPrefix)) + QLatin1Char(' ') + out;
    else
        out[0] = PrefixLetter(newPrefix);
    // Switching to the blank letter turns "m U/V" into "  U/V", and this loop drops both blanks. A
    // name of two characters or fewer keeps its leading blank.
    while (out.size() > 2 && out.startsWith(u' '))
        out.remove(0, 1);
    return out;
}

QString NameWithoutPrefix(const core::TableColumns& t, int column) {
    // Grid row 1 is the names row.
    const QString& name = t.Cells[column][1];
    // mid(2) drops the letter and its blank. A name of two characters or fewer is returned whole.
    if (t.ColumnPrefix[column] != core::TableDefaultPrefix && name.size() > 2)
        return name.mid(2);
    return name;
}

TableFormatForm TableFormatFormOf(const core::TableColumns& t, QChar decimal) {
    TableFormatForm f;
    // ColCount counts column 0 too, so the dialog's "Antal søjler" is one less, and never below 1.
    f.Columns = std::clamp(t.ColCount - 1, 1, core::ColumnCount);
    f.Rows = std::clamp(t.DataRows(), 1, core::TableDataRowLimit);
    f.Column = std::clamp(t.CurrentColumn, 1, f.Columns);
    for (int c = 0; c < core::TableGridColumnLimit; ++c)
        f.Prefix[static_cast<std::size_t>(c)] = t.ColumnPrefix[c];
    // Rows is clamped to the dialog's limit, but this index only to the value array's capacity.
    // With no data rows, last is 1, so Minimum and Maximum both show the first value.
    const int last = std::clamp(t.DataRows(), 1, core::TableDataRowCapacity);
    f.Minimum = ClipboardNumberText(t.ColumnValues[1][1], decimal);
    f.Maximum = ClipboardNumberText(t.ColumnValues[1][last], decimal);
    return f;
}

void SetColumnDecimals(core::AppState& state, int column, int decimals) {
    if (column < 1 || column > core::ColumnCount)
        return;
    // Columns outside A..S are ignored. Decimals are forced into 1..6, and the grid is redrawn at
    // once.
    state.TableData.ColumnDecimals[column] =
        static_cast<std::int16_t>(std::clamp(decimals, MinFormatDecimals, MaxFormatDecimals));
    RefreshTable(state);
}

FormatControl ApplyTableFormat(core::AppState& state, const TableFormatForm& form) {
    std::optional<double> lo;
    std::optional<double> hi;
    // Both boxes are read before anything changes, so a bad number leaves the table as it was.
    if (form.FillColumnA) {
        lo = expr::ReadNumber(form.Minimum);
        if (!lo)
            return FormatControl::Minimum;
        hi = expr::ReadNumber(form.Maximum);
        if (!hi)
            return FormatControl::Maximum;
    }
    auto& t = state.TableData;
    // The table is cleared first, so the form's prefixes and size then apply to the empty table.
    if (form.ClearAll)
        ClearTable(state);
    for (int c = 1; c < core::TableGridColumnLimit; ++c) {
        const int wanted = form.Prefix[static_cast<std::size_t>(c)];
        // Unchanged prefixes are skipped, so a name never gets a second letter in front.
        if (!IsPrefix(wanted) || wanted == t.ColumnPrefix[c])
            continue;
        t.ColumnFactor[c] = PrefixFactor(wanted);
        // PrefixedName must see the old prefix, so ColumnPrefix is only overwritten after it.
        t.Cells[c][1] = PrefixedName(t.Cells[c][1], t.ColumnPrefix[c], wanted);
        t.ColumnPrefix[c] = static_cast<std::uint8_t>(wanted);
    }
    // The +1 is for column 0, and the +2 below is for the two header rows.
    t.ColCount = std::clamp(form.Columns, 1, core::ColumnCount) + 1;
    // A table has at least one data row: with none, the commands would work on the names row.
    t.RowCount = std::clamp(form.Rows, 1, core::TableDataRowLimit) + 2;
    // Keeps the current cell inside a table that may have shrunk.
    t.CurrentColumn = std::min(t.CurrentColumn, t.ColCount - 1);
    t.CurrentRow = std::min(t.CurrentRow, t.RowCount - 1);
    WriteRowNumbers(t, 2, t.RowCount - 1);
    const int n = t.DataRows();
    // At least two rows are needed because the step divides by n - 1. With lo 0, hi 10 and n 5,
    // the rows get 0, 2.5, 5, 7.5 and 10.
    if (form.FillColumnA && n >= 2) {
        t.ColumnIsText[1] = 0;
        for (int r = 1; r <= n; ++r)
            t.ColumnValues[1][r] = *lo + (*hi - *lo) * (r - 1) / (n - 1);
    }
    RefreshTable(state);
    return FormatControl::None;
}

}  // namespace velora::table
