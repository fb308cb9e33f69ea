// Clearing, filling from the graph, cell texts and editing, the status line, deleting and moving
// rows and columns of the table.

#include "table/TableCommands.h"

#include <algorithm>
#include <cmath>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "table/CellText.h"

namespace velora::table {

namespace {

using core::TableColumns;
using core::TableRect;

bool ValidColumn(const TableColumns& t, int column) {
    // Column 0, the row numbers, is never valid here. The column must be below both ColCount and
    // the grid's limit.
    return column >= 1 && column < t.ColCount && column < core::TableGridColumnLimit;
}

bool ValidRow(const TableColumns& t, int row) {
    // Row 0 passes this check; callers that take only data rows also test the lower bound
    // themselves.
    return row >= 0 && row < t.RowCount && row < core::TableGridRowCapacity;
}

// Empties grid rows first..last in columns 1..19 (values and strings).
void EmptyRows(TableColumns& t, int first, int last) {
    if (last < first)
        return;
    for (int c = 1; c < core::TableGridColumnLimit; ++c) {
        // Values are indexed by data row (grid row - 1) and strings by grid row, hence the shift
        // of one between the two fills.
        t.ColumnValues[c].Fill(first - 1, last - 1, 0.0);
        t.Cells[c].Fill(first, last, QString());
    }
}

}  // namespace

QString ColumnLetter(int column) {
    // e.g. 1 gives "A" and 3 gives "C"; 0, or anything above ColumnCount, gives an empty string.
    if (column < 1 || column > core::ColumnCount)
        return QString();
    return QString(QChar(u'A' + (column - 1)));
}

QStringList ColumnListEntries(const TableColumns& t) {
    QStringList entries;
    const int columns = std::min(t.ColCount, core::TableGridColumnLimit);
    // One entry per column 1..ColCount - 1, its letter and name, e.g. "B: y/".
    for (int c = 1; c < columns; ++c)
        entries << ColumnLetter(c) + QStringLiteral(": ") + t.Cells[c][1];
    return entries;
}

void ResetTable(TableColumns& t, bool pictureShown) {
    t.Caption = QStringLiteral("Tabel");
    t.MessageText.clear();
    // Three rows: the letters (row 0), the names (row 1) and one empty data row.
    t.RowCount = 3;
    t.FixedRows = 2;
    // Every string goes, not only those of the rows still shown: a column that turns into a
    // text column later must not bring back the texts of an earlier table.
    // (clear() passes over the many cells that are empty already.)
    for (int c = 0; c < core::TableGridColumnLimit; ++c) {
        for (QString& cell : t.Cells[c])
            cell.clear();
    }
    t.Cells[0][1] = QStringLiteral("Nr");
    t.Cells[1][1] = QStringLiteral("x/");
    t.Cells[2][1] = pictureShown ? QString() : QStringLiteral("y/");
    for (int c = 1; c < core::TableGridColumnLimit; ++c) {
        t.ColumnDecimals[c] = 1;
        t.ColumnPrefix[c] = core::TableDefaultPrefix;
        t.ColumnFactor[c] = 1.0;
        t.ColumnValues[c].Fill(1, core::TableDataRowCapacity, 0.0);
        t.ColumnIsText[c] = 0;
        t.ColumnFormula[c].clear();
    }
    // Column 0 holds the row numbers as text.
    t.ColumnIsText[0] = 1;
    // Keeps the current row inside the shorter table.
    t.CurrentRow = std::min(t.CurrentRow, t.RowCount - 1);
    t.Selection = TableRect{};
}

void ClearTable(core::AppState& state) {
    ResetTable(state.TableData, state.Shell.PictureShown != 0);
    // The view first hears that the table was cleared, then redraws.
    state.TableData.View().TableCleared();
    state.TableData.View().RefreshTable();
}

void RefreshTable(core::AppState& state) {
    state.TableData.View().RefreshTable();
}

void WriteRowNumbers(TableColumns& t, int first, int last) {
    // Only data rows get numbers, counted from 1: grid row 2 shows "1". The upper clamp keeps the
    // writes inside the grid.
    first = std::max(first, 2);
    last = std::min(last, core::TableGridRowCapacity - 1);
    for (int r = first; r <= last; ++r)
        t.Cells[0][r] = core::IntegerText(r - 1);
}

void WriteGraph(core::AppState& state, const core::GraphTableCopy& copy) {
    // Without both arrays nothing changes, not even the names.
    if (!copy.X || !copy.Y)
        return;
    auto& t = state.TableData;
    // y lands in columns 2..ColumnCount, so a YColumn of 1 or less still goes to B and never over
    // x.
    const int yColumn = std::clamp(copy.YColumn, 2, core::ColumnCount);
    const int rows =
        static_cast<int>(std::min<std::uint32_t>(copy.PointCount, core::TableDataRowCapacity));
    // The whole arrays are copied; the row count below limits what is shown.
    t.ColumnValues[1] = *copy.X;
    t.ColumnValues[yColumn] = *copy.Y;
    t.ColumnDecimals[1] = static_cast<std::int16_t>(std::clamp(copy.XDecimals, 0, MaxCellDecimals));
    t.ColumnDecimals[yColumn] =
        static_cast<std::int16_t>(std::clamp(copy.YDecimals, 0, MaxCellDecimals));
    // The values are numbers now, whatever the columns held before.
    t.ColumnIsText[1] = 0;
    t.ColumnIsText[yColumn] = 0;
    // e.g. 50 points give RowCount 52: letters row, names row and 50 data rows. With no points,
    // one empty data row stays.
    t.RowCount = std::max(rows + 2, 3);
    t.ColCount = std::max(t.ColCount, yColumn + 1);
    WriteRowNumbers(t, 2, rows + 1);
    t.Cells[1][1] = copy.XName;
    // The name goes over the column that got the values (C when the date and time are in A, B).
    t.Cells[yColumn][1] = copy.YName;
    RefreshTable(state);
}

QString CellDisplayText(const TableColumns& t, int column, int row, QChar decimal) {
    // Addresses outside the grid give an empty text.
    if (column < 0 || column >= core::TableGridColumnLimit || row < 0 ||
        row >= core::TableGridRowCapacity) {
        return QString();
    }
    // Row 0 shows the letters. Row 1 and text columns show their stored strings. Any other cell
    // shows its value times the shown factor, with the column's decimals.
    if (row == 0)
        return column == 0 ? QString() : ColumnLetter(column);
    if (row == 1 || t.ColumnIsText[column])
        return t.Cells[column][row];
    return CellText(t.ColumnValues[column][row - 1] * t.ShownFactor(column),
                    t.ColumnDecimals[column], decimal);
}

QString CellEditText(const TableColumns& t, int column, int row, QChar decimal) {
    // Only numeric data cells differ from their display text.
    if (row < 2 || column < 1 || column >= core::TableGridColumnLimit ||
        row >= core::TableGridRowCapacity || t.ColumnIsText[column]) {
        return CellDisplayText(t, column, row, decimal);
    }
    // The stored value in full: the shown decimals would round it.
    return ClipboardNumberText(t.ColumnValues[column][row - 1] * t.ShownFactor(column), decimal);
}

bool EditCell(TableColumns& t, int column, int row, const QString& text) {
    // The letters row (0) cannot be edited; rows outside the table are refused.
    if (!ValidColumn(t, column) || !ValidRow(t, row) || row < 1)
        return false;
    if (row == 1 || t.ColumnIsText[column]) {
        t.Cells[column][row] = text;
        return true;
    }
    QString number = text.trimmed();
    // An emptied numeric cell stores 0.
    if (number.isEmpty())
        number = QStringLiteral("0.0");
    // Only the first comma becomes a point, so "1,5" reads as 1.5. Any further comma is left to
    // ReadNumber.
    const qsizetype comma = number.indexOf(QLatin1Char(','));
    if (comma >= 0)
        number[comma] = QLatin1Char('.');
    const std::optional<double> v = ReadNumber(number);
    if (!v)
        return false;
    // Dividing by the factor undoes CellDisplayText's multiplication. If the result is not finite,
    // as a zero factor would make it, the edit is refused and the value stays.
    const double stored = *v / t.ShownFactor(column);
    if (!std::isfinite(stored))
        return false;
    t.ColumnValues[column][row - 1] = stored;
    return true;
}

QString WithToolEndings(QString text, bool marking, bool editing) {
    const QString edit = QStringLiteral("   Edit");
    const QString mark = QStringLiteral("   Marker");
    // Endings are chopped repeatedly, in any order, so "x   Marker   Edit   Marker" becomes "x".
    // The current endings are then added, Edit before Marker.
    for (bool removed = true; removed;) {
        removed = false;
        for (const QString& ending : {edit, mark}) {
            if (text.endsWith(ending)) {
                text.chop(ending.size());
                removed = true;
            }
        }
    }
    if (editing)
        text += edit;
    if (marking)
        text += mark;
    return text;
}

QString CellStatusText(const TableColumns& t, int column, int row, QChar decimal, bool marking,
                       bool editing) {
    // The row is shown one less, so grid row 2 of column A reads "A1=" followed by the cell's
    // text.
    QString text = ColumnLetter(column) + core::IntegerText(row - 1) + QLatin1Char('=') +
                   CellDisplayText(t, column, row, decimal);
    if (editing)
        text += QStringLiteral("   Edit");
    if (marking)
        text += QStringLiteral("   Marker");
    return text;
}

std::optional<std::uint32_t> ReadoutPoint(const core::AppState& state, int row) {
    // Only data rows map to graph points, and only while no picture is shown. Grid row r is point
    // r - 1, which must lie within both PointCount and RangeLast.
    if (row <= 1 || state.Shell.PictureShown)
        return std::nullopt;
    const auto point = static_cast<std::uint32_t>(row - 1);
    if (point > state.Store.PointCount || point > state.Store.RangeLast)
        return std::nullopt;
    return point;
}

void SelectCell(core::AppState& state, int column, int row, bool marking, bool editing) {
    auto& t = state.TableData;
    if (!ValidColumn(t, column) || !ValidRow(t, row))
        return;
    t.CurrentColumn = column;
    t.CurrentRow = row;
    t.MessageText = CellStatusText(t, column, row, state.Config.DecimalSeparator, marking, editing);
    // The readout cross moves only when the row has a point.
    if (const auto point = ReadoutPoint(state, row))
        t.Readout().MoveReadoutCross(*point);
}

TableRect SelectAllRect(const TableColumns& t) {
    // Every column from 1 and every data row; the names row is not included.
    return TableRect{1, 2, t.ColCount - 1, t.RowCount - 1};
}

TableRect SelectColumnRect(const TableColumns& t) {
    const int c = std::clamp(t.CurrentColumn, 1, t.ColCount - 1);
    return TableRect{c, 2, c, t.RowCount - 1};
}

void DeleteSelection(core::AppState& state, TableRect s) {
    auto& t = state.TableData;
    // The selection is clipped to the table and stored clipped, even when it ends up empty.
    s.Left = std::max(s.Left, 1);
    s.Right = std::min(s.Right, t.ColCount - 1);
    s.Top = std::max(s.Top, 1);
    s.Bottom = std::min(s.Bottom, t.RowCount - 1);
    t.Selection = s;
    if (s.Left > s.Right || s.Top > s.Bottom)
        return;
    for (int c = s.Left; c <= s.Right; ++c) {
        if (s.Top == 1)
            t.Cells[c][1].clear();  // the names, selected with "Lås hoved" off
        const int first = std::max(s.Top, 2);
        if (first <= s.Bottom) {
            t.ColumnValues[c].Fill(first - 1, s.Bottom - 1, 0.0);
            t.Cells[c].Fill(first, s.Bottom, QString());
        }
    }
    // Rows are removed only when the selection spans every column, and only data rows: the
    // names row stays where it is whether or not the header is locked.
    const int top = std::max(s.Top, 2);
    if (s.Left != 1 || s.Right != t.ColCount - 1 || top > s.Bottom) {
        RefreshTable(state);
        return;
    }
    // A selection reaching the last row only shortens the table. If no data row would remain, the
    // whole table is reset instead.
    if (s.Bottom == t.RowCount - 1) {
        t.RowCount = top;
        if (t.RowCount <= 2) {
            ClearTable(state);
            return;
        }
    } else {
        // Otherwise the rows below shift into the selection's place and the freed rows at the
        // bottom are emptied. For example, RowCount 10 with rows 3..4 selected: rows 5..9 become
        // 3..7, rows 8..9 are emptied, and RowCount becomes 8.
        const int height = s.Bottom - top + 1;
        const int lastRow = t.RowCount - 1;
        for (int c = 1; c < core::TableGridColumnLimit; ++c) {
            t.ColumnValues[c].MoveDown(s.Bottom, lastRow - 1, top - 1);
            t.Cells[c].MoveDown(s.Bottom + 1, lastRow, top);
        }
        EmptyRows(t, lastRow - height + 1, lastRow);
        t.RowCount -= height;
    }
    // Keeps the current row inside the shorter table.
    t.CurrentRow = std::min(t.CurrentRow, t.RowCount - 1);
    RefreshTable(state);
}

void DeleteAll(core::AppState& state) {
    // Spanning every column and data row makes DeleteSelection remove the rows, not just empty
    // them.
    state.TableData.Selection = SelectAllRect(state.TableData);
    DeleteSelection(state, state.TableData.Selection);
}

namespace {

// Moves entry `from` of a per-column array to `to`, shifting the entries between by one.
template <typename Array>
void Rotate(Array& a, int from, int to) {
    // Forward, entries from+1..to each move back one and `from` lands at `to`: from 2 to 4 turns
    // a, b, c into b, c, a. Backward is the mirror.
    if (from < to) {
        std::rotate(a.begin() + from, a.begin() + from + 1, a.begin() + to + 1);
    } else if (from > to) {
        std::rotate(a.begin() + to, a.begin() + from, a.begin() + from + 1);
    }
}

}  // namespace

bool MoveColumn(TableColumns& t, int from, int to) {
    if (!ValidColumn(t, from) || !ValidColumn(t, to))
        return false;
    if (from == to)
        return true;
    // Every per-column array rotates the same way, so a column keeps its values, strings,
    // decimals, prefix, factor, formula and text flag together.
    Rotate(t.ColumnValues, from, to);
    Rotate(t.Cells, from, to);
    Rotate(t.ColumnDecimals, from, to);
    Rotate(t.ColumnPrefix, from, to);
    Rotate(t.ColumnFactor, from, to);
    Rotate(t.ColumnFormula, from, to);
    Rotate(t.ColumnIsText, from, to);
    return true;
}

bool MoveRow(TableColumns& t, int from, int to) {
    // Only data rows (grid row 2 and down) move. Values are indexed one less than strings, hence
    // from - 1 and to - 1.
    if (from < 2 || to < 2 || !ValidRow(t, from) || !ValidRow(t, to))
        return false;
    if (from == to)
        return true;
    for (int c = 1; c < core::TableGridColumnLimit; ++c) {
        Rotate(t.ColumnValues[c], from - 1, to - 1);
        Rotate(t.Cells[c], from, to);
    }
    return true;
}

int LastUsedColumn(const TableColumns& t) {
    const int lastRow = std::min(t.DataRows(), core::TableDataRowCapacity);
    // Scans from the rightmost column down to column 2; the first that is a text column or holds a
    // non-zero value wins. Column 1 is returned even when it is empty.
    for (int c = std::min(t.ColCount, core::TableGridColumnLimit) - 1; c > 1; --c) {
        if (t.ColumnIsText[c])
            return c;
        const auto& v = t.ColumnValues[c];
        for (int r = 1; r <= lastRow; ++r) {
            if (v[r] != 0.0)
                return c;
        }
    }
    return 1;
}

}  // namespace velora::table
