#include "table/MultiRows.h"

#include <algorithm>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "table/TableCommands.h"

namespace velora::table {

void WriteMultiRow(core::AppState& state, std::uint32_t k, double t, std::span<const double> values,
                   const QDateTime& now) {
    auto& table = state.TableData;
    if (k < 1 || k > static_cast<std::uint32_t>(core::TableDataRowCapacity))
        return;
    const int row = static_cast<int>(k);
    const int offset = table.DateTimeColumns ? 2 : 0;
    int column = offset + 1;
    table.ColumnIsText[column] = 0;
    table.ColumnValues[column][row] = t;
    for (const double v : values) {
        if (++column >= core::TableGridColumnLimit)
            break;
        table.ColumnIsText[column] = 0;
        table.ColumnValues[column][row] = v;
    }
    column = std::min(column, core::TableGridColumnLimit - 1);
    if (table.DateTimeColumns) {
        table.ColumnIsText[1] = 1;
        table.ColumnIsText[2] = 1;
        table.Cells[1][row + 1] = now.date().toString(QStringLiteral("dd-MM-yyyy"));
        table.Cells[2][row + 1] = now.time().toString(QStringLiteral("hh:mm:ss"));
    }
    table.Cells[0][row + 1] = core::IntegerText(row).rightJustified(3, u' ');
    table.RowCount = std::max(table.RowCount, row + 2);
    table.ColCount = std::max(table.ColCount, column + 1);
    RefreshTable(state);
}

}  // namespace velora::table
