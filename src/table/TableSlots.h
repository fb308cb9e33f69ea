#pragma once
// The table as the store sees it: clearing it, filling it from the graph, and the two flags of
// the measurement modes. The logic half of the table's wiring, in both programs.

namespace velora::core {
class AppState;
}

namespace velora::table {

// Fills the state's table slots with the table commands on state.TableData.
void FillTableSlots(core::AppState& state);

}  // namespace velora::table
