#pragma once
// What connecting an instrument sets before it is probed: an empty store marked saved, its query
// command, axis names, smallest and default interval and the caption of its menu.

#include <array>
#include <cstdint>
#include <string_view>

#include <QString>

namespace velora::core {
class AppState;
}

namespace velora::acquisition {

struct ReadingDefaultsRow {
    std::uint8_t Number = 0;
    std::string_view Caption;       // UTF-8 menu caption; empty: made from the list line
    std::string_view Query;         // raw bytes; empty: the instrument is not asked
    std::string_view XName;         // UTF-8; empty: no name
    std::string_view YName;         // UTF-8; empty: no name
    double MinInterval = -1.0;      // seconds; negative: left as it is
    double DefaultInterval = -1.0;  // seconds; negative: left as it is
};

inline constexpr int ReadingDefaultsCount = 137;  // 1..138 without 132

extern const std::array<ReadingDefaultsRow, ReadingDefaultsCount> ReadingDefaultsTable;

const ReadingDefaultsRow* ReadingDefaultsOf(int number);

// The menu caption made from a list line ("12: Metex multimeter" -> " &Metex multimeter").
QString CaptionFromListLine(const QString& listLine);

// Empties the store and marks it saved, clears the connection, and applies the number's row:
// its query (a row without one empties it), names, intervals, and its caption into the
// instrument's displayName (made from listLine, the chosen line of the dialog, when the row has
// none). A number without a row only gets the emptying and an empty query.
void ApplyReadingDefaults(core::AppState& state, int number, const QString& listLine);

}  // namespace velora::acquisition
