#pragma once
// What the analysis tools leave on the graph, drawn after the series at every redraw and copy:
// the stored regression lines (solid between their end points, dashed to the frame for a
// "sekant"), the stored tangents, and the far points of the last regression in green.

#include "graph/GraphRedraw.h"

namespace velora::graph {

void DrawAnalysisOverlay(const core::AppState& state, DrawTarget& target, const PlotScale& scale);

// The readout cross at a world point: two double lines that leave the point itself free, navy,
// not-xor on an image (so that drawing it again removes it).
void DrawReadoutCrossFigure(DrawTarget& target, const PlotScale& scale, double x, double y);

// The x range of the frame in which the line y = a·x + b stays inside ymin..ymax (the whole
// frame for a level line); empty (lo > hi) when it never enters it.
struct XRange {
    double Lo = 0.0, Hi = 0.0;
};
XRange LineInsideFrame(double a, double b, const PlotScale& scale);

}  // namespace velora::graph
