/*
 * Lays a logger series into the table: the samples fill blocks of LoggerBlockRows rows, each block
 * three columns (time, level, mark) placed side by side from column 1, with headings in cell row 1
 * and row labels in column 0.
 */
#include "instruments/LoggerTable.h"

#include <algorithm>

#include "core/IntegerText.h"
#include "core/TableColumns.h"

namespace velora::instruments {

SamplePlace PlaceOfSample(int index) {
    // Rows count from 1 within a block: index 0 goes to row 1, column 1; index 4396 to row 1,
    // column 4; index 4397 to row 2, column 4.
    return {index % LoggerBlockRows + 1, 3 * (index / LoggerBlockRows) + 1};
}

void PlaceSeries(core::TableColumns& table, const LoggerSeriesData& data, const QString& unit) {
    const int n = static_cast<int>(data.Samples.size());
    // At least one block, so the headings are written even for a series with no samples.
    const int blocks = std::max(1, (n + LoggerBlockRows - 1) / LoggerBlockRows);
    for (int b = 0; b < blocks; ++b) {
        table.Cells[3 * b + 1][1] = QStringLiteral("t/s");
        table.Cells[3 * b + 2][1] = unit;
        table.Cells[3 * b + 3][1] = QStringLiteral("bat.");
    }
    for (int i = 0; i < n; ++i) {
        const SamplePlace at = PlaceOfSample(i);
        const LoggerSample& s = data.Samples[static_cast<std::size_t>(i)];
        // ColumnValues is indexed column first; the time is index times interval, as in the
        // command line report.
        table.ColumnValues[at.Column][at.Row] = static_cast<double>(i) * data.Interval;
        table.ColumnValues[at.Column + 1][at.Row] = s.Level;
        table.ColumnValues[at.Column + 2][at.Row] = s.Marked ? -1.0 : 0.0;
    }
    // Only the first block's height counts as rows; ColCount only grows, so wider content already
    // in the table keeps its columns.
    const int rows = std::min(n, LoggerBlockRows);
    table.ColCount = std::max(table.ColCount, 3 * blocks + 1);
    table.RowCount = rows + 2;
    for (int r = 1; r <= rows; ++r)
        table.Cells[0][r + 1] = core::IntegerText(r).rightJustified(4);
}

}  // namespace velora::instruments
