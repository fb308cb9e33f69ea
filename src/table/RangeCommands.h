#pragma once
// The commands of the range dialog ("Sorter tabel", "Statistik") and "Gennemsnit af data":
// sorting rows by one column, the statistics block for the memo, and averaging pairs of rows.

#include <QChar>
#include <QString>
#include <QStringList>

namespace velora::core {
class AppState;
class TableColumns;
}  // namespace velora::core

namespace velora::table {

enum class RangeCommand { Sort = 1, Statistics = 2 };

// Data rows are 1-based; the column is 1..19.
struct RangeRequest {
    int Column = 1;
    int FirstRow = 1;
    int LastRow = 1;
};

enum class RangeControl { None, Column, FirstRow, LastRow };

struct RangeCheck {
    bool Ok = true;
    QString Message;  // empty: the dialog just stays open
    RangeControl Focus = RangeControl::None;
};

// The dialog's start: the current column (A when out of range), and the data rows of the
// selection, or the whole table when the selection is a single row.
RangeRequest RangeDialogDefaults(const core::TableColumns& t);

// Rows inside the table with the first not above the last, and a numeric column.
RangeCheck CheckRange(const core::TableColumns& t, const RangeRequest& r);

// Rows first..last in ascending order of the column; equal keys keep their order. Every column's
// values move with their row, and the strings of text columns.
void SortRows(core::TableColumns& t, const RangeRequest& r);

// The memo block of "Sta&tistik ...": the column's values as it shows them (times its prefix
// factor) with its decimals and the decimal character, and the cumulative distribution.
QStringList StatisticsLines(const core::TableColumns& t, const RangeRequest& r, QChar decimal);

// The dialog's OK: check (message), then sort and refresh, or add the statistics to the memo.
// The control to focus when the check failed, None when the command ran.
RangeControl RunRangeCommand(core::AppState& state, RangeCommand command, const RangeRequest& r);

// "Gennemsnit af data": rows 2i - 1 and 2i of A and B become row i of C (their mean) and D
// (their sum, as for counts per interval), with the names of A and B; the rows of C and D below
// the pairs become 0.
void AverageDataPairs(core::TableColumns& t);

}  // namespace velora::table
