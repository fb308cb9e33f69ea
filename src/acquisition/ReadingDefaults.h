#pragma once
// What connecting an instrument sets before it is probed: an empty store marked saved, its query
// command, axis names, smallest and default interval and the caption of its menu.

#include <QString>

namespace velora::core {
class AppState;
}
namespace velora::instruments {
struct ReadingRow;
}

namespace velora::acquisition {

// The number's reading defaults from its instrument row, or null for a number without them.
const instruments::ReadingRow* ReadingDefaultsOf(int number);

// The menu caption made from a list line ("12: Metex multimeter" -> " &Metex multimeter").
QString CaptionFromListLine(const QString& listLine);

// Empties the store and marks it saved, clears the connection, and applies the number's row:
// its query (a row without one empties it), names, intervals, and its caption into the
// instrument's displayName (made from listLine, the chosen line of the dialog, when the row has
// none). A number without a row only gets the emptying and an empty query.
void ApplyReadingDefaults(core::AppState& state, int number, const QString& listLine);

}  // namespace velora::acquisition
