#pragma once
// The table during a run: the headings of its measurement columns and one row per point shown,
// with the date and the time in front when "Indsæt Dato og tid" is on.

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace velora::core {
class AppState;
}

namespace velora::table {

// A heading over column `column` (1..19); decimals < 0 keeps the column's decimals.
void SetRunHeading(core::AppState& state, int column, const QString& text, int decimals = -1);

// Point k of the store into data row k: x and y (and the second value when its column is on)
// after the date and time columns, the row number, and the date and time when they are on.
void WriteRunRow(core::AppState& state, std::uint32_t k, const QDateTime& now);
// An instrument's reading in `column`: the column shows at least the decimals the reading has
// (100.25 needs two, 1.4821 four; at most six), so the live table shows what was measured.
void ShowReadingDecimals(core::AppState& state, int column, double value);
// After a row's values: the date and time when they are on, the row number, the grid's size up
// to lastColumn, and the view refreshed.
void FinishRunRow(core::AppState& state, int row, int lastColumn, const QDateTime& now);

}  // namespace velora::table
