#pragma once
// The marker shapes of the series, the colours of the pH indicators, and the error bars.

#include <QColor>
#include <QLine>
#include <QPointF>
#include <QRectF>
#include <vector>

#include "graph/DrawTarget.h"

namespace velora::graph {

// Marker types 0..8; 6 draws nothing; 8 (the end mark) is drawn not-xor on raster targets, so
// that drawing it twice removes it.
void DrawMarker(DrawTarget& target, QPointF centre, int type, QColor colour);

// The same marker at many centres, drawn in a few batched calls (types 0..7).
void DrawMarkers(DrawTarget& target, const std::vector<QPointF>& centres, int type, QColor colour);

// Pieces of one line (horizontal, vertical or diagonal at 45 degrees) that overlap or touch, as
// one piece; other lines as they are. Stroked in one call with a solid pen, the pieces cover the
// same area: where thousands of markers lie over each other, a printer or a PDF file gets far
// fewer coordinates.
std::vector<QLine> MergeCollinear(const std::vector<QLine>& lines);

// Lines stroked with a solid pen of the given width and square caps, as the areas they cover:
// level and upright lines as rectangles, points and slanted lines as they are.
struct StrokeAreas {
    std::vector<QRectF> Rects;
    std::vector<QLine> Lines;
};
StrokeAreas AreasOfStrokes(const std::vector<QLine>& lines, double width);

// The colour of indicator choice (1..7) at a pH; invalid (QColor()) for choice 0 or unknown.
QColor IndicatorColour(int choice, double pH);

}  // namespace velora::graph
