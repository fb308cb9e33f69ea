#pragma once
// A downloaded series in the table: blocks of 4396 rows side by side, each of three columns
// (time, level, mark).

#include <QString>

#include "instruments/LoggerProtocol.h"

namespace velora::core {
class TableColumns;
}

namespace velora::instruments {

struct SamplePlace {
    int Row = 1;     // data row 1..4396
    int Column = 1;  // the time column; the level and mark follow it
};
SamplePlace PlaceOfSample(int index);

// Writes the samples (time i * interval, level, -1 for a marked one) with the headings "t/s",
// unit and "bat." in every block; the table gets the rows of the first block.
void PlaceSeries(core::TableColumns& table, const LoggerSeriesData& data, const QString& unit);

}  // namespace velora::instruments
