/*
 * Draws what the analysis tools leave on the graph: the stored regressions, the latest regression
 * when it is shown, the stored tangents across the whole frame, and the outlier points as markers.
 * Every line passes through Segment, which first cuts it to the x span where it stays between ymin
 * and ymax. DrawAnalysisOverlay and DrawReadoutCrossFigure each save and restore the painter, so
 * the caller's pen, hints and composition mode survive.
 */
#include "graph/AnalysisOverlay.h"

#include <algorithm>

#include "core/AppState.h"
#include "graph/Colours.h"
#include "graph/Markers.h"

namespace velora::graph {

namespace {

// Cutting the line to the frame keeps a steep line's pixel ends near the picture. Example: a = 2,
// b = 0 and the frame's y from 0 to 10 give an inside span of 0..5, so a request for 3..8 draws
// only 3..5.
void Segment(DrawTarget& target, const PlotScale& scale, double a, double b, double x0, double x1,
             Qt::PenStyle style, QColor colour) {
    const XRange inside = LineInsideFrame(a, b, scale);
    x0 = std::max(x0, inside.Lo);
    x1 = std::min(x1, inside.Hi);
    // Written as !(x0 <= x1), so a NaN end also draws nothing.
    if (!(x0 <= x1))
        return;
    QPen pen(colour);
    pen.setWidthF(target.PenWidth(1.0));
    pen.setStyle(style);
    target.Painter.setPen(pen);
    target.Painter.drawLine(QPointF(scale.PixelXf(x0), scale.PixelYf(a * x0 + b)),
                            QPointF(scale.PixelXf(x1), scale.PixelYf(a * x1 + b)));
}

void DrawRegression(const core::AppState& state, DrawTarget& target, const PlotScale& scale,
                    const core::StoredRegression& r) {
    const auto& x = state.Store.XData;
    const std::uint32_t n = state.Store.PointCount;
    // Points are numbered from 1, so First 0, or an end past PointCount, draws nothing.
    if (r.First == 0 || r.First > n || r.Last > n)
        return;
    const double x0 = x[r.First], x1 = x[r.Last];
    const QColor colour = ToQColor(r.Colour);
    // For a secant the dashed parts run from the frame's left edge to the nearer end point and
    // from the farther one to the right edge; min and max allow the end points to be in either
    // order.
    if (r.Secant) {
        Segment(target, scale, r.Slope, r.Intercept, scale.xmin, std::min(x0, x1), Qt::DashLine,
                colour);
        Segment(target, scale, r.Slope, r.Intercept, std::max(x0, x1), scale.xmax, Qt::DashLine,
                colour);
    }
    Segment(target, scale, r.Slope, r.Intercept, std::min(x0, x1), std::max(x0, x1), Qt::SolidLine,
            colour);
}

}  // namespace

void DrawReadoutCrossFigure(DrawTarget& target, const PlotScale& scale, double x, double y) {
    QPainter& p = target.Painter;
    p.save();
    if (target.Raster)
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    QPen pen(ToQColor(core::ColourNavy));
    // A width of 0 is Qt's cosmetic pen: one pixel wide under any transform.
    pen.setWidthF(0.0);
    p.setPen(pen);
    const int px = scale.PixelX(x), py = scale.PixelY(y);
    // d = -1 and 1 give two parallel lines on each side of the point, leaving its own row and
    // column free; each arm reaches 15 pixels out.
    for (const int d : {-1, 1}) {
        p.drawLine(px - 15, py + d, px + 15, py + d);
        p.drawLine(px + d, py - 15, px + d, py + 15);
    }
    p.restore();
}

// The x values where the line meets ymin and ymax are intersected with xmin..xmax; min and max
// order them for a falling line. Example: a = -1, b = 10 and y 0..10 give xa = 10 and xb = 0, so
// the span is 0..10.
XRange LineInsideFrame(double a, double b, const PlotScale& scale) {
    XRange r{scale.xmin, scale.xmax};
    if (a == 0.0)
        return r;
    const double xa = (scale.ymin - b) / a, xb = (scale.ymax - b) / a;
    r.Lo = std::max(r.Lo, std::min(xa, xb));
    r.Hi = std::min(r.Hi, std::max(xa, xb));
    return r;
}

void DrawAnalysisOverlay(const core::AppState& state, DrawTarget& target, const PlotScale& scale) {
    const auto& a = state.Analysis;
    QPainter& p = target.Painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, !target.Raster);
    // Only the first StoredLineLimit regressions and tangents are drawn, whatever the counts say.
    const int stored = std::min<int>(a.RegressionCount, core::StoredLineLimit);
    for (int k = 0; k < stored; ++k)
        DrawRegression(state, target, scale, a.StoredRegressions[static_cast<std::size_t>(k)]);
    if (a.LatestRegressionShown)
        DrawRegression(state, target, scale, a.LatestRegression);
    for (int k = 0; k < std::min<int>(a.TangentCount, core::StoredLineLimit); ++k) {
        const auto& t = a.StoredTangents[static_cast<std::size_t>(k)];
        Segment(target, scale, t.Slope, t.Intercept, scale.xmin, scale.xmax, Qt::SolidLine,
                ToQColor(t.Colour));
    }
    if (!a.OutlierPoints.empty()) {
        const auto& s = state.Store;
        const int g = s.ActiveGraph;
        const auto& styles = state.Graphics.Styles;
        // The outliers take a colour that differs from the graph's own markers: red on green
        // markers, green otherwise.
        const core::ColourValue colour =
            styles.MarkerColour[g] == core::ColourGreen ? core::ColourRed : core::ColourGreen;
        // A marker type not below MarkerNone falls back to type 0, so the outliers are still
        // marked.
        const int type = styles.MarkerType[g] < core::MarkerNone ? styles.MarkerType[g] : 0;
        std::vector<QPointF> centres;
        for (const std::uint32_t i : a.OutlierPoints) {
            // Outlier indices outside 1..PointCount are skipped.
            if (i >= 1 && i <= s.PointCount)
                centres.emplace_back(scale.PixelXf(s.XData[i]), scale.PixelYf(s.YData[g][i]));
        }
        DrawMarkers(target, centres, type, ToQColor(colour));
    }
    p.restore();
}

}  // namespace velora::graph
