#pragma once
// Sizes the table's grids and dialogs share, in pixels.

namespace velora::table::ui {

inline constexpr int kGridColumnWidth = 66;            // a grid column, and the row-number column
inline constexpr int kColumnDialogMinimumWidth = 300;  // room for a column dialog's whole title

}  // namespace velora::table::ui
