#pragma once
// What the titration tools leave on the graph, drawn after the series on every redraw and copy:
// the pK and equivalence-volume lines of the model while "pKs" is down, and the green lines of
// the equivalence points found last.

#include <QRectF>
#include <vector>

#include "graph/DrawTarget.h"
#include "graph/PlotScale.h"

namespace velora::core {
class AppState;
}

namespace velora::graph {

void DrawTitrationOverlay(const core::AppState& state, DrawTarget& target, const PlotScale& scale);
// The same, returning the boxes (pixels) of the volume labels it wrote.
std::vector<QRectF> DrawTitrationMarks(const core::AppState& state, DrawTarget& target,
                                       const PlotScale& scale);

}  // namespace velora::graph
