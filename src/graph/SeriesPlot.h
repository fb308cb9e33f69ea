#pragma once
// Drawing the data: the series of a y column in its style, cut at the top and bottom edges, the
// markers, the end marks of the active graph, the error bars of counting data, the model curve,
// and the single new point of a running measurement.

#include <QPolygon>
#include <QPolygonF>
#include <vector>

#include "graph/DrawTarget.h"
#include "graph/PlotScale.h"

namespace velora::core {
class AppState;
}

namespace velora::graph {

inline constexpr int PolylineFlush = 2000;  // points per polyline before it is drawn

// Cuts a pixel series at the band top..bottom (rows): each piece that lies inside becomes a
// polyline ending or starting at the crossing with the edge. Non-finite points break the line.
// flushAt > 0 also starts a new polyline (continuing from the last point) after that many points.
std::vector<QPolygonF> ClipSeries(const std::vector<QPointF>& points, double top, double bottom,
                                  int flushAt = 0);

// A whole-pixel polyline with each run of points in one pixel column cut to the run's first,
// lowest, highest and last point: the same pixels for a thin solid pen (the run's vertical
// strokes cover the column from its lowest to its highest point either way), far fewer strokes
// for a dense series.
QPolygon ColumnEnvelope(const QPolygon& line);

// PlotColumn: column k over the points first..last in GraphStyle style. rolling: the thick line
// of the continuous display.
void PlotColumn(const core::AppState& state, DrawTarget& target, const PlotScale& scale, int k,
                std::uint32_t first, std::uint32_t last, int style, bool rolling = false);

// Marker 8 at the first and last plotted point of the active column (not-xor on images).
void MarkActiveEnds(const core::AppState& state, DrawTarget& target, const PlotScale& scale,
                    std::uint32_t first, std::uint32_t last);

// ±√n bars of column k, for linear, ln and logarithmic second axes (none for dy/dt).
void DrawErrorBars(const core::AppState& state, DrawTarget& target, const PlotScale& scale, int k,
                   std::uint32_t first, std::uint32_t last);

// The model function f(t), in copy mode; the redraw draws it over the series.
void DrawModelCurve(const core::AppState& state, DrawTarget& target, const PlotScale& scale);

// The newest point n of a run: its marker in column 1's style, and in the rolling display the
// segment from point n - 1 in column 1's line colour, 3 pixels wide. Returns the pixel area
// touched, for a repaint of that area only.
QRect DrawNewPoint(const core::AppState& state, DrawTarget& target, const PlotScale& scale,
                   std::uint32_t n, bool rolling);

}  // namespace velora::graph
