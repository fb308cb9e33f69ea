/*
 * Moves the readout cursor from point to point. KeyStep turns a step key into a new SearchIndex
 * and wraps it around the interval that CursorInterval gives. It reads x and the value the
 * modifier chooses, then updates, in this order, the pointer, the readout panels, the point
 * counter, the cross and the table row. TableReadoutCross works the other way round: it puts the
 * cross on the point of the selected table row.
 */
#include "graph/KeyStep.h"

#include "core/AppState.h"
#include "core/Codes.h"
#include "core/StoreOperations.h"
#include "graph/Readout.h"

namespace velora::graph {

namespace {

// The interval the cursor stays in: the marked rectangle's points, or the plotted ones.
std::pair<std::int64_t, std::int64_t> CursorInterval(core::AppState& state) {
    if (state.Marked.RectMarked) {
        // While the readout is not held, the marked interval is recomputed from the rectangle
        // before it is used.
        if (!state.Analysis.Readout.ReadoutHeld)
            state.Mouse().RecomputeRectangleInterval();
        return {state.Marked.First, state.Marked.Last};
    }
    return {state.Graphics.PlotFirst, state.Graphics.PlotLast};
}

double ShownValue(const core::AppState& state, std::uint32_t i, double x, int modifier) {
    const auto& s = state.Store;
    const auto& a = state.Analysis;
    // The line's value is used only when a regression line or tangent was drawn after the last
    // redraw, because GraphView::Redraw clears LineSinceRedraw.
    if (modifier == core::ModifierShift && a.LineSinceRedraw)
        return a.RegressionA * x + a.RegressionB;
    // With the smooth curve ModelF holds the values of its grid; ModelTrial keeps f at each
    // point's own x.
    if (modifier == core::ModifierCtrl && state.Graphics.ModelShown)
        return s.ModelSmooth ? s.ModelTrial[i] : s.ModelF[i];
    // With no modifier, or when the modifier's curve is not available, the active graph's own y is
    // shown.
    return s.YData[s.ActiveGraph][i];
}

}  // namespace

void KeyStep(core::AppState& state, core::KeyCommand command, int modifier) {
    const auto& s = state.Store;
    if (s.PointCount == 0)
        return;
    auto& a = state.Analysis;
    // Signed, so that "-" on point 0 wraps like any other step below the interval.
    auto index = static_cast<std::int64_t>(a.SearchIndex);
    switch (command) {
        case core::KeyCommand::CursorNext:
            ++index;
            break;
        case core::KeyCommand::CursorPrevious:
            --index;
            break;
        case core::KeyCommand::CursorFirst:
            index = state.Graphics.PlotFirst;
            break;
        case core::KeyCommand::CursorLast:
            index = state.Graphics.PlotLast;
            break;
        default:
            return;
    }
    const auto [lo, hi] = CursorInterval(state);
    // The index wraps around the interval. With the interval 1..10, Next from 10 gives 11 and
    // wraps to 1, and Previous from 1 gives 0 and wraps to 10.
    if (index > hi)
        index = lo;
    if (index < lo)
        index = hi;
    // This keeps the index inside the arrays even when the interval reaches beyond them.
    index = std::clamp<std::int64_t>(index, 0, core::LastPointIndex);
    a.SearchIndex = static_cast<std::uint32_t>(index);
    const auto i = a.SearchIndex;
    const double x = s.XData[i];
    const double y = ShownValue(state, i, x, modifier);
    // With an empty plotted range (lo = 1, hi = 0) the index becomes 1 but lies outside the
    // interval. The pointer then stays where it is, while the readout is still shown.
    if (lo <= index && index <= hi && index != 0)
        PlacePointer(state, x, y);
    ShowReadout(state, x, y, true);
    core::SetPointCountText(state, i);
    if (a.Readout.CrossShown)
        ShowCross(state, false);
    auto& table = state.TableData;
    // The table row used is the point index plus one, and it is followed only when the table has a
    // row at that position.
    if (table.RowCount > static_cast<int>(i) + 1)
        table.View().FollowPoint(static_cast<int>(i) + 1);
}

void TableReadoutCross::MoveReadoutCross(std::uint32_t point) {
    const auto& s = m_state.Store;
    // Point 0 and points past PointCount leave the cross where it is.
    if (point == 0 || point > s.PointCount)
        return;
    ShowCross(m_state, true, s.XData[point], s.YData[s.ActiveGraph][point]);
}

}  // namespace velora::graph
