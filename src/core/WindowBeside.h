#pragma once
// Where a tool window goes so that another window, one that stays on top, does not cover it: the
// memo that shows a result computed in the table is placed beside the table.

#include <QRect>

namespace velora::core {

// The top-left corner for `window` (its frame) so that it does not overlap `other` and lies
// inside `screen`: right of `other` when there is room, else left of it, else below, else above.
// Where none fits, the side with the most room, kept inside the screen; a window that overlaps
// nothing stays where it is.
QPoint PlaceBeside(const QRect& other, const QRect& window, const QRect& screen);

}  // namespace velora::core
