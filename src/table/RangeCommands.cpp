// Sorting, statistics and pairwise averaging of the table's rows.

#include "table/RangeCommands.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MessageDialog.h"
#include "expr/ModelText.h"
#include "table/ColumnMath.h"
#include "table/TableCommands.h"

namespace velora::table {

namespace {

using core::TableColumns;

int LastDataRow(const TableColumns& t) {
    return std::min(t.DataRows(), core::TableDataRowCapacity);
}

// A memo value: fixed with the column's decimals, right-aligned in 8.
QString MemoValue(double v, int decimals, QChar decimal) {
    return expr::FixedNumberText(v, std::clamp(decimals, 0, 20), decimal).rightJustified(8);
}

}  // namespace

RangeRequest RangeDialogDefaults(const TableColumns& t) {
    RangeRequest r;
    // The current column when it is in use, else A.
    r.Column = t.CurrentColumn >= 1 && t.CurrentColumn < t.ColCount ? t.CurrentColumn : 1;
    const int last = std::max(LastDataRow(t), 1);
    // Grid rows lie one below data rows, so the selection's grid rows minus 1 give data rows.
    // Example: grid rows 3..6 give data rows 2..5. A selection of a single row takes the whole
    // table.
    const int top = std::clamp(t.Selection.Top - 1, 1, last);
    const int bottom = std::clamp(t.Selection.Bottom - 1, 1, last);
    if (bottom > top) {
        r.FirstRow = top;
        r.LastRow = bottom;
    } else {
        r.FirstRow = 1;
        r.LastRow = last;
    }
    return r;
}

RangeCheck CheckRange(const TableColumns& t, const RangeRequest& r) {
    // Checked in this order: column, first row, last row, then text. Only the text case brings a
    // message; the others just move the focus.
    if (r.Column < 1 || r.Column >= std::min(t.ColCount, core::TableGridColumnLimit))
        return {false, QString(), RangeControl::Column};
    if (r.FirstRow < 1 || r.FirstRow > r.LastRow)
        return {false, QString(), RangeControl::FirstRow};
    if (r.LastRow > LastDataRow(t))
        return {false, QString(), RangeControl::LastRow};
    if (t.ColumnIsText[r.Column])
        return {false, QStringLiteral("Søjlen må ikke indeholde tekst"), RangeControl::Column};
    return {};
}

void SortRows(TableColumns& t, const RangeRequest& r) {
    const int n = r.LastRow - r.FirstRow + 1;
    if (n < 2)
        return;
    // Row numbers are sorted by the key column's values, and stable_sort keeps rows with equal
    // keys in their old order. Example: keys 7, 2, 7 in rows 3..5 give the order 4, 3, 5.
    const auto& key = t.ColumnValues[r.Column];
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), r.FirstRow);
    std::stable_sort(order.begin(), order.end(), [&key](int a, int b) { return key[a] < key[b]; });
    std::vector<double> values(order.size());
    std::vector<QString> cells(order.size());
    // Every grid column is reordered by the same order, so rows stay whole. The values go through
    // a copy because order reads rows that the writing overwrites.
    for (int c = 1; c < core::TableGridColumnLimit; ++c) {
        auto& v = t.ColumnValues[c];
        for (std::size_t i = 0; i < order.size(); ++i)
            values[i] = v[order[i]];
        for (std::size_t i = 0; i < order.size(); ++i)
            v[r.FirstRow + static_cast<int>(i)] = values[i];
        // Cell texts are moved only for text columns.
        if (!t.ColumnIsText[c])
            continue;
        // Text cells sit one grid row below their data row.
        auto& s = t.Cells[c];
        for (std::size_t i = 0; i < order.size(); ++i)
            cells[i] = std::move(s[order[i] + 1]);
        for (std::size_t i = 0; i < order.size(); ++i)
            s[r.FirstRow + 1 + static_cast<int>(i)] = std::move(cells[i]);
    }
}

QStringList StatisticsLines(const TableColumns& t, const RangeRequest& r, QChar decimal) {
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(r.LastRow - r.FirstRow + 1));
    // The values are multiplied by the column's shown factor, so the statistics are in the units
    // the grid shows.
    const double factor = t.ShownFactor(r.Column);
    for (int row = r.FirstRow; row <= r.LastRow; ++row)
        values.push_back(t.ColumnValues[r.Column][row] * factor);
    const ColumnStatistics s = Statistics(values);
    const int decimals = t.ColumnDecimals[r.Column];
    QStringList lines;
    lines << QStringLiteral("Statistik:");
    lines << QStringLiteral("Søjle:") + ColumnLetter(r.Column) + QStringLiteral(": ") +
                 t.Cells[r.Column][1] + QStringLiteral(", fra:") + core::IntegerText(r.FirstRow) +
                 QStringLiteral(",til:") + core::IntegerText(r.LastRow);
    lines << QStringLiteral("middelværdi: ") + MemoValue(s.Mean, decimals, decimal);
    lines << QStringLiteral("spredning:   ") + MemoValue(s.Spread, decimals, decimal);
    lines << QStringLiteral("minimum:     ") + MemoValue(s.Minimum, decimals, decimal);
    lines << QStringLiteral("maximum:     ") + MemoValue(s.Maximum, decimals, decimal);
    lines << QString();
    lines << QStringLiteral("højre endepunkt , F(x)/%");
    // One line per class, giving its right end and the cumulative percentage up to it.
    for (int j = 0; j < StatisticsClassCount; ++j) {
        lines << MemoValue(s.RightEnd[j], decimals, decimal) + QLatin1Char('\t') +
                     expr::FixedNumberText(s.CumulativePercent[j], 2, decimal).rightJustified(8);
    }
    lines << QString();
    return lines;
}

RangeControl RunRangeCommand(core::AppState& state, RangeCommand command, const RangeRequest& r) {
    auto& t = state.TableData;
    const RangeCheck check = CheckRange(t, r);
    if (!check.Ok) {
        if (!check.Message.isEmpty())
            core::MessageDialog(state, check.Message, core::KindInformation, core::BtnOK);
        return check.Focus;
    }
    // The range is remembered only after the check passes.
    t.Choices.FirstRow = r.FirstRow;
    t.Choices.LastRow = r.LastRow;
    if (command == RangeCommand::Sort) {
        SortRows(t, r);
        RefreshTable(state);
    } else {
        // Any command other than Sort appends the statistics to the memo, one line at a time, with
        // the configured decimal separator.
        for (const QString& line : StatisticsLines(t, r, state.Config.DecimalSeparator))
            state.Memo().Append(line);
    }
    return RangeControl::None;
}

void AverageDataPairs(TableColumns& t) {
    const int n = LastDataRow(t);
    // Rows are taken in pairs (1,2), (3,4) and so on, and an odd last row is left out. Example: A
    // = 1, 3, 5, 7, 9 gives C = 2, 6.
    const int pairs = n / 2;
    auto& a = t.ColumnValues[1];
    auto& b = t.ColumnValues[2];
    for (int i = 1; i <= pairs; ++i) {
        t.ColumnValues[3][i] = (a[2 * i - 1] + a[2 * i]) / 2;
        // D gets the sum of the two B values.
        t.ColumnValues[4][i] = b[2 * i - 1] + b[2 * i];
    }
    // What C and D held below the pairs would read as averages of rows that do not exist.
    for (int c = 3; c <= 4; ++c) {
        // With n of 0 or 1 there are no pairs and nothing below them to clear.
        if (pairs + 1 <= n)
            t.ColumnValues[c].Fill(pairs + 1, n, 0.0);
        t.ColumnIsText[c] = 0;
    }
    // C and D take the names of A and B, and ColCount grows to at least 5 so that both count as in
    // use.
    t.Cells[3][1] = t.Cells[1][1];
    t.Cells[4][1] = t.Cells[2][1];
    t.ColCount = std::max(t.ColCount, 5);
}

}  // namespace velora::table
