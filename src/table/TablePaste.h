#pragma once
// Pasting clipboard text into the table ("&Indsæt"), and copying a selection to it ("&Kopier").
// The clipboard text comes from any program, so the paste reads it defensively: every length
// is accepted, nothing outside the 19 columns and 4396 data rows is written.

#include <QChar>
#include <QString>
#include <QStringView>

#include "core/TableColumns.h"

namespace velora::core {
class AppState;
}

namespace velora::table {

// With this instrument a cell that is not a number is kept as text in a text column.
inline constexpr int TextPasteApparatus = 112;

struct PasteOptions {
    int StartColumn = 1;  // the first cell of each line goes here
    // The data row of the first line; 0 is the names row: a first line of names renames the
    // columns and the numbers start in data row 1. Pasted into a data row, a first line of
    // names only is left out and the names stay.
    int StartRow = 0;
    QChar Decimal = u',';   // this paste's decimal character (PasteDecimal)
    QChar List = u';';      // between cells (a tab separates cells as well)
    QChar Shown = u',';     // the program's decimal character, for texts it writes
    bool KeepText = false;  // TextPasteApparatus is connected
};

struct PasteOutcome {
    int LastRow = 0;          // last data row written, 0 when none
    int LastColumn = 0;       // last column written
    int ColumnsLeftOut = 0;   // beyond column S
    int RowsLeftOut = 0;      // beyond data row 4396
    bool HeaderLine = false;  // the first line held the names
};

// The decimal character of one paste: the program's own unless the text does not contain it,
// then the other of "," and "." (never the list separator). The setting itself is not changed.
QChar PasteDecimal(QStringView text, QChar decimal, QChar list);

// The paste itself: cells from the text into the columns, from options.StartRow on.
PasteOutcome PasteIntoTable(core::TableColumns& t, QStringView text, const PasteOptions& options);

// "Blok for stor!" with what was left out; empty when everything fitted.
QString PasteMessage(const PasteOutcome& outcome, int startColumn);

// True when the text holds more than one cell: cells joined by a tab or the list separator, or
// more than one line (a line break at the end alone does not count).
bool HoldsSeveralCells(QStringView text, QChar list);

// "&Indsæt": pastes at the current column from startRow (PasteOptions::StartRow), tells what
// did not fit, refreshes the grid.
void PasteText(core::AppState& state, QStringView text, int startRow = 0);

// "&Kopier": the names of the selected columns, then one line per selected data row; cells are
// joined by the list separator, lines end with CR LF. Values are the shown ones (times the
// column's factor) in full precision.
QString SelectionText(const core::TableColumns& t, core::TableRect selection, QChar decimal,
                      QChar list);

}  // namespace velora::table
