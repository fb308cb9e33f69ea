#pragma once
// Where the grid's top row goes when the readout cursor selects a row: it stays, unless the row
// lies above it or the rows from the top down to two below the selected one do not fit.

namespace velora::table {

// top: the first scrollable row shown; visibleRows: how many rows the grid shows below its
// fixed ones; firstRow: the highest row that can be the top.
int FollowTopRow(int top, int selected, int visibleRows, int firstRow);

}  // namespace velora::table
