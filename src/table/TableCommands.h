#pragma once
// The table's commands on its columns: clearing, the graph's copy, what a cell shows and what
// typing into it stores, the status line of a selected cell, deleting ("Klip"), selecting, and
// moving rows and columns. Grid coordinates throughout: column 0 and rows 0/1 are the headers,
// data row r is grid row r + 1.

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "core/StoreHooks.h"
#include "core/TableColumns.h"

namespace velora::core {
class AppState;
}

namespace velora::table {

// "A" for column 1 .. "S" for column 19.
QString ColumnLetter(int column);

// The entries of the dialogs' column lists: letter ": " name, for columns 1..ColCount - 1.
QStringList ColumnListEntries(const core::TableColumns& t);

// The empty table: one empty data row, names "x/" and "y/", every column numeric with one
// decimal and no prefix. The grid's column count is kept.
void ResetTable(core::TableColumns& t, bool pictureShown);
// ResetTable, then the window's caption, status line and layout.
void ClearTable(core::AppState& state);
// Tells the window that the columns changed behind its back.
void RefreshTable(core::AppState& state);

// "&Graf til Tabel" and the end of a run: x to column A, y to copy.YColumn, with names, decimals
// and one row per point.
void WriteGraph(core::AppState& state, const core::GraphTableCopy& copy);

// The cell as drawn: the strings of the header rows, column 0 and text columns, the value times
// the column's factor in CellText form otherwise.
QString CellDisplayText(const core::TableColumns& t, int column, int row, QChar decimal);
// What an editor starts with: a numeric cell's value times the column's factor in full
// precision (the drawn text is rounded to the column's decimals), other cells as drawn.
QString CellEditText(const core::TableColumns& t, int column, int row, QChar decimal);
// Typing into a cell: the names row and text columns keep the text; a numeric cell stores the
// number divided by the column's factor, and keeps its value when the text is not a number.
// Returns false when nothing could be stored.
bool EditCell(core::TableColumns& t, int column, int row, const QString& text);

// The status line with the endings of the mouse tools that are on ("   Edit", "   Marker") in
// place of those it had.
QString WithToolEndings(QString text, bool marking, bool editing);
// The status line of a selected cell, as "B12=3,25", with "   Edit" or "   Marker" after it.
QString CellStatusText(const core::TableColumns& t, int column, int row, QChar decimal,
                       bool marking, bool editing);
// The graph point that selecting grid row `row` marks with the readout cross, if any.
std::optional<std::uint32_t> ReadoutPoint(const core::AppState& state, int row);
// Selecting a cell: the current cell, the status line, and the readout cross on the graph.
void SelectCell(core::AppState& state, int column, int row, bool marking, bool editing);

// "&Marker alt": all columns and data rows; "Marker s&øjle": the current column's data rows.
core::TableRect SelectAllRect(const core::TableColumns& t);
core::TableRect SelectColumnRect(const core::TableColumns& t);

// "&Klip": the selected cells become 0 and empty. When the selection spans every column its
// data rows are removed as well (the table is cleared when none is left).
void DeleteSelection(core::AppState& state, core::TableRect selection);
// "Slet alt".
void DeleteAll(core::AppState& state);

// A column dragged from one position to another takes its values, decimals, prefix, factor,
// formula, text flag and strings along; the letters stay in order. False when out of range.
bool MoveColumn(core::TableColumns& t, int from, int to);
// A data row dragged from grid row `from` to grid row `to` in every column.
bool MoveRow(core::TableColumns& t, int from, int to);

// Writes the row numbers into column 0 for grid rows first..last.
void WriteRowNumbers(core::TableColumns& t, int first, int last);

// The highest column (at least 1) that is a text column or holds a value other than 0 in a
// data row: where a copy of the whole table ends.
int LastUsedColumn(const core::TableColumns& t);

}  // namespace velora::table
