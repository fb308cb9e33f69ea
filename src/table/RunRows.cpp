#include "table/RunRows.h"

#include <algorithm>

#include "core/AppState.h"
#include "core/Codes.h"
#include "core/IntegerText.h"
#include "core/NumberText.h"
#include "table/TableCommands.h"

namespace velora::table {

void ShowReadingDecimals(core::AppState& state, int column, double value) {
    auto& t = state.TableData;
    if (column < 1 || column >= core::TableGridColumnLimit)
        return;
    t.ColumnDecimals[column] = static_cast<std::int16_t>(
        std::max<int>(t.ColumnDecimals[column], core::ReadingDecimals(value)));
}

void SetRunHeading(core::AppState& state, int column, const QString& text, int decimals) {
    auto& t = state.TableData;
    if (column < 1 || column >= core::TableGridColumnLimit)
        return;
    t.Cells[column][1] = text;
    if (decimals >= 0)
        t.ColumnDecimals[column] = static_cast<std::int16_t>(decimals);
    t.ColCount = std::max(t.ColCount, column + 1);
}

void WriteRunRow(core::AppState& state, std::uint32_t k, const QDateTime& now) {
    auto& t = state.TableData;
    const auto& store = state.Store;
    if (k < 1 || k > static_cast<std::uint32_t>(core::TableDataRowCapacity))
        return;
    const int row = static_cast<int>(k);
    const int offset = t.DateTimeColumns ? 2 : 0;
    t.ColumnIsText[offset + 1] = 0;
    t.ColumnIsText[offset + 2] = 0;
    t.ColumnValues[offset + 1][row] = store.XData[k];
    t.ColumnValues[offset + 2][row] = store.YData[1][k];
    // An instrument's readings keep their decimals; other runs keep the columns' own.
    const bool reading = state.Run.AcquisitionKind == core::AcquireTimedReading;
    if (reading)
        ShowReadingDecimals(state, offset + 2, store.YData[1][k]);
    int last = offset + 2;
    // The column after y holds an extra curve, the response time or the instrument's second
    // value (a pH meter's temperature, under the heading its start step gave).
    const bool second = reading && (state.Run.SecondValueMask & 1u) != 0;
    if (store.ColumnOn[2] || second) {
        t.ColumnIsText[offset + 3] = 0;
        t.ColumnValues[offset + 3][row] = store.YData[2][k];
        if (reading)
            ShowReadingDecimals(state, offset + 3, store.YData[2][k]);
        last = offset + 3;
    }
    FinishRunRow(state, row, last, now);
}

void FinishRunRow(core::AppState& state, int row, int lastColumn, const QDateTime& now) {
    auto& t = state.TableData;
    if (t.DateTimeColumns) {
        t.ColumnIsText[1] = 1;
        t.ColumnIsText[2] = 1;
        t.Cells[1][row + 1] = now.date().toString(QStringLiteral("dd-MM-yyyy"));
        t.Cells[2][row + 1] = now.time().toString(QStringLiteral("hh:mm:ss"));
    }
    t.Cells[0][row + 1] = core::IntegerText(row).rightJustified(3, u' ');
    // A rolling view or a filtered point rewrites earlier rows; the table never shrinks here.
    t.RowCount = std::max(t.RowCount, row + 2);
    t.ColCount = std::max(t.ColCount, lastColumn + 1);
    // The first row of a run brings its headings and the window's states; each later row only
    // itself, so that a long run does not redraw the whole table at every point.
    if (row == 1)
        RefreshTable(state);
    else
        t.View().RowWritten(row + 1);
}

}  // namespace velora::table
