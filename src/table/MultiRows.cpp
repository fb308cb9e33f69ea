/*
 * Writes one measurement of a multi-instrument run into table row k. t goes in the first column
 * after the date and time columns, each value goes in the next column, and the row is handed to
 * FinishRunRow.
 */
#include "table/MultiRows.h"

#include <algorithm>

#include "core/AppState.h"
#include "table/RunRows.h"

namespace velora::table {

void WriteMultiRow(core::AppState& state, std::uint32_t k, double t, std::span<const double> values,
                   const QDateTime& now) {
    auto& table = state.TableData;
    // A k outside 1..capacity writes nothing.
    if (k < 1 || k > static_cast<std::uint32_t>(core::TableDataRowCapacity))
        return;
    const int row = static_cast<int>(k);
    const int offset = table.DateTimeColumns ? 2 : 0;
    int column = offset + 1;
    table.ColumnIsText[column] = 0;
    table.ColumnValues[column][row] = t;
    for (const double v : values) {
        // A value that would reach the grid limit is dropped. The min below passes the last column
        // written, since column stops at the limit.
        if (++column >= core::TableGridColumnLimit)
            break;
        table.ColumnIsText[column] = 0;
        table.ColumnValues[column][row] = v;
        ShowReadingDecimals(state, column, v);
    }
    FinishRunRow(state, row, std::min(column, core::TableGridColumnLimit - 1), now);
}

}  // namespace velora::table
