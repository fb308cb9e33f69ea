#pragma once
// The axes of the coordinate system: the arrowed cross with its ticks, labels and the power of
// ten at the axis ends, and the box frame with ticks on its edges (a logarithmic edge is drawn by
// LogAxis). The pen, font and render hints are the caller's.

#include <QFontMetrics>
#include <QPainter>

#include "graph/DrawTarget.h"
#include "graph/PlotScale.h"

namespace velora::core {
class AppState;
}

namespace velora::graph {

void DrawCrossAxes(const core::AppState& state, DrawTarget& target, const PlotScale& scale);
void DrawBoxAxes(const core::AppState& state, DrawTarget& target, const PlotScale& scale);

// Text placed by its top-left corner, as the layout of the graph measures it, with QPainter's
// baseline drawing.
inline void DrawTextAt(QPainter& p, const QFontMetrics& m, int left, int top, const QString& s) {
    p.drawText(left, top + m.ascent(), s);
}

}  // namespace velora::graph
