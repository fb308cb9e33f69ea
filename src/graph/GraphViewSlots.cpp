/*
 * Connects the state's graph slots to a GraphView. Each slot is filled with a lambda that holds a
 * reference to the view, and ClearGraphSlots empties every slot again. ScopedGraphSlots fills the
 * slots when it is built and clears them when it is destroyed, so the slots never call a view that
 * has already gone.
 */
#include "graph/GraphViewSlots.h"

#include "core/AppState.h"
#include "graph/GraphView.h"

namespace velora::graph {

void FillGraphSlots(core::AppState& state, GraphView& view) {
    auto& g = state.Graph();
    g.Redraw.Fill([&view] { view.Redraw(); });
    g.AutoscaleSavedRangeAndRedraw.Fill([&view] { view.AutoscaleSavedRangeAndRedraw(); });
    g.WipeGraphArea.Fill([&view] { view.WipeGraphArea(); });
    g.DrawEmptyCoordinateSystem.Fill([&view] { view.DrawEmptyCoordinateSystem(); });
    g.DrawGraphTo.Fill([&view](QPainter& painter) { return view.DrawGraphTo(painter); });
    g.DrawNewPoint.Fill([&view](std::uint32_t n, bool rolling) { view.DrawNewPoint(n, rolling); });
}

void ClearGraphSlots(core::AppState& state) {
    state.Graph().ForEach([](core::SlotBase& slot) { slot.Clear(); });
}

ScopedGraphSlots::ScopedGraphSlots(core::AppState& state, GraphView& view) : m_state(state) {
    FillGraphSlots(state, view);
}

ScopedGraphSlots::~ScopedGraphSlots() {
    ClearGraphSlots(m_state);
}

}  // namespace velora::graph
