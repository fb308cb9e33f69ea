// Forwards the store's table calls to the table commands.

#include "table/TableHooks.h"

#include "core/AppState.h"
#include "table/TableCommands.h"

namespace velora::table {

void TableHooks::ClearTable() {
    table::ClearTable(m_state);
}

bool TableHooks::KeepTableAfterRun() const {
    return m_state.TableData.KeepAfterRun;
}

bool TableHooks::DateTimeColumnsOn() const {
    return m_state.TableData.DateTimeColumns;
}

void TableHooks::WriteGraph(const core::GraphTableCopy& copy) {
    table::WriteGraph(m_state, copy);
}

}  // namespace velora::table
