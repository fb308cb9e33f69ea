#pragma once
// The readout cursor: the step keys move SearchIndex from point to point of the plotted (or
// marked) interval, show the point (or the regression line's or the model's value there) in
// the status panels, put the pointer on it and select its row in the table. Also the table's
// way back: selecting a row moves the readout cross onto its point.

#include <cstdint>

#include "core/KeyMap.h"
#include "core/TableColumns.h"

namespace velora::core {
class AppState;
}

namespace velora::graph {

// modifier: 0 none, 1 Shift (the value on the last regression line or tangent), 2 Ctrl (the
// model function's value), 3 Alt.
void KeyStep(core::AppState& state, core::KeyCommand command, int modifier);

// The readout cross onto a point of the active graph, for the table's selected row.
class TableReadoutCross final : public core::ITableReadout {
  public:
    explicit TableReadoutCross(core::AppState& state) : m_state(state) {}
    void MoveReadoutCross(std::uint32_t point) override;

  private:
    core::AppState& m_state;
};

}  // namespace velora::graph
