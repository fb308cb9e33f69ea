/*
 * Fills the state's table slots with the table commands on state.TableData: clearing the table,
 * reading the keep-after-run and date-time flags at each call, and writing a graph copy into the
 * table. Every lambda captures state by reference, so the state must outlive any call through
 * these slots.
 */
#include "table/TableSlots.h"

#include "core/AppState.h"
#include "table/TableCommands.h"

namespace velora::table {

void FillTableSlots(core::AppState& state) {
    auto& t = state.Table();
    t.ClearTable.Fill([&state] { ClearTable(state); });
    t.KeepTableAfterRun.Fill([&state] { return state.TableData.KeepAfterRun; });
    t.DateTimeColumnsOn.Fill([&state] { return state.TableData.DateTimeColumns; });
    t.WriteGraph.Fill([&state](const core::GraphTableCopy& copy) { WriteGraph(state, copy); });
}

}  // namespace velora::table
