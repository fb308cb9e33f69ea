#include "table/FollowRow.h"

#include <algorithm>

namespace velora::table {

int FollowTopRow(int top, int selected, int visibleRows, int firstRow) {
    if (selected < top)
        return std::max(selected, firstRow);
    // Two rows below the selected one stay in view, so the next steps are seen coming.
    const int needed = selected + 2 - top + 1;
    if (needed > visibleRows)
        top = selected + 3 - std::max(visibleRows, 1);
    return std::max(top, firstRow);
}

}  // namespace velora::table
