#pragma once
// The plans of the two listings: the measured points ("Udskriv data") and the table ("Udskriv
// tabel"). Both write the date line, the file name and "side k/P" on every page, bold headings
// and right-aligned numbers; P is counted from the pages laid out.

#include <QChar>
#include <QStringList>
#include <functional>
#include <vector>

#include "print/PrintPlan.h"

namespace velora::core {
class MeasurementStore;
class TableColumns;
}  // namespace velora::core

namespace velora::print {

struct DataListing {
    int First = 1;
    int Last = 0;
    int XFormat = 0;  // PrintNumber kinds
    int YFormat = 0;
    int XDecimals = 0;
    int YDecimals = 0;
    QString FileName;
    QString DateLine;
};

// Only the y column on: a second block of rows to the right; extra columns: each one column
// further, those that do not fit the page left out.
PrintPlan BuildDataPlan(const core::MeasurementStore& store, const DataListing& listing, QSize page,
                        const FontMeasure& font);

// The text a grid cell shows (column 1..19, data row 1..), value times its display factor.
using TableCellText = std::function<QString(int column, int dataRow)>;

struct TableListing {
    int First = 1;  // data rows
    int Last = 0;
    std::vector<int> ColumnWidths;  // the grid's widths on the screen, by grid column
    int WidthFactor = 1;            // TableWidthFactor
    QStringList Memo;               // printed after the rows when not empty
    QString FileName;
    QString OwnerLine;
    QString DateLine;
};

// The columns printed: 1 up to the last one with a name or a value in the printed rows.
int UsedTableColumns(const core::TableColumns& table, int first, int last);

// How many printer pixels a screen pixel of a column gets: round(s + 0.5) with s the page's
// width over the screen's, but never less than the printer's resolution over the screen's, so a
// column is at least as wide on paper, next to its font, as in the grid.
int TableWidthFactor(int pageWidth, int screenWidth, double printerDpi, double screenDpi);

PrintPlan BuildTablePlan(const core::TableColumns& table, const TableCellText& cellText,
                         const TableListing& listing, QSize page, const FontMeasure& font);

// A text that is wider than its column: "################" shortened from the start until it
// fits, down to one character.
QString FittedCellText(const QString& text, int width, const FontMeasure& font);

}  // namespace velora::print
