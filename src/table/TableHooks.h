#pragma once
// The table as the store sees it: clearing it, filling it from the graph, and the two flags of
// the measurement modes. Installed into AppState at start-up.

#include "core/StoreHooks.h"

namespace velora::core {
class AppState;
}

namespace velora::table {

class TableHooks final : public core::ITableHooks {
  public:
    explicit TableHooks(core::AppState& state) : m_state(state) {}
    void ClearTable() override;
    bool KeepTableAfterRun() const override;
    bool DateTimeColumnsOn() const override;
    void WriteGraph(const core::GraphTableCopy& copy) override;

  private:
    core::AppState& m_state;
};

}  // namespace velora::table
