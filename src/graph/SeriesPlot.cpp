/*
 * Turns stored columns into pixel points through PlotScale, cuts each series at the frame's top
 * and bottom rows with ClipSeries, and draws the result with QPainter. PlotColumn picks the path
 * by graph style: counting bars, blocks, or one clipped series. The same clipping serves the model
 * curve and the rolling segment of a new point. Every function only reads AppState and wraps its
 * drawing in save/restore, so pen and render-hint changes stay local. NaN pixel points are the
 * common signal for a break in a line.
 */
#include "graph/SeriesPlot.h"

#include <algorithm>
#include <cmath>

#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "core/Codes.h"
#include "graph/Markers.h"

namespace velora::graph {

namespace {

// In the blocks style the series is cut after every 100 points (1..100, 101..200, …), and each
// block is clipped and drawn alone, so no stroke joins the end of one block to the start of the
// next.
constexpr int kBlockLength = 100;

bool Finite(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Linear interpolation of the x where segment a→b meets row edge, e.g. a=(0,0), b=(10,20), edge 5
// gives x = 0 + 5·10/20 = 2.5; a zero dy is replaced by 1 so the division stays finite.
QPointF Crossing(QPointF a, QPointF b, double edge) {
    double dy = b.y() - a.y();
    if (dy == 0)
        dy = 1;
    return {a.x() + (edge - a.y()) * (b.x() - a.x()) / dy, edge};
}

// A non-finite data value becomes a NaN pixel point, which ClipSeries treats as a break in the
// line.
QPointF PixelOf(const PlotScale& s, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return {NAN, NAN};
    return {s.PixelXf(x), s.PixelYf(y)};
}

// envelope: a thin solid line on an image, which the column envelope draws with the same pixels.
void DrawPolylines(QPainter& p, const std::vector<QPolygonF>& lines, bool envelope = false) {
    // Without antialiasing the pixels are whole anyway; integer polylines are much faster.
    const bool whole = !p.testRenderHint(QPainter::Antialiasing);
    for (const QPolygonF& line : lines) {
        if (line.size() < 2)
            continue;
        // Integer polygons are rounded points; the envelope only collapses columns for the thin
        // solid raster pen where it leaves the same pixels.
        if (whole) {
            p.drawPolyline(envelope ? ColumnEnvelope(line.toPolygon()) : line.toPolygon());
        } else {
            p.drawPolyline(line);
        }
    }
}

}  // namespace

// Only consecutive points with equal x form a run, so a line that returns to a column later starts
// a new run. Example: (5,10),(5,2),(5,8),(5,4),(6,3) gives first (5,10), lowest y index 1, highest
// y index 0, last index 3, so the output is (5,10),(5,2),(5,4),(6,3).
QPolygon ColumnEnvelope(const QPolygon& line) {
    QPolygon out;
    out.reserve(line.size());
    qsizetype i = 0;
    while (i < line.size()) {
        const int x = line[i].x();
        qsizetype low = i, high = i, j = i + 1;
        for (; j < line.size() && line[j].x() == x; ++j) {
            if (line[j].y() < line[low].y())
                low = j;
            if (line[j].y() > line[high].y())
                high = j;
        }
        // In the order the line visits them, each once.
        out << line[i];
        // Indices are taken in ascending order so the order of visits is kept; comparing with the
        // last output point drops an index already written, such as low == i.
        for (const qsizetype k : {std::min(low, high), std::max(low, high), j - 1}) {
            if (line[k] != out.back())
                out << line[k];
        }
        i = j;
    }
    return out;
}

// top must be the smaller row and bottom the larger. prev is the previous finite point; after a
// NaN, or at the start, no segment is formed and only an inside point opens a piece.
std::vector<QPolygonF> ClipSeries(const std::vector<QPointF>& points, double top, double bottom,
                                  int flushAt) {
    std::vector<QPolygonF> out;
    QPolygonF current;
    auto flush = [&] {
        if (current.size() >= 2)
            out.push_back(current);
        current.clear();
    };
    auto inside = [&](QPointF p) { return p.y() >= top && p.y() <= bottom; };
    bool havePrev = false;
    QPointF prev;
    for (const QPointF& pt : points) {
        if (!Finite(pt)) {
            flush();
            havePrev = false;
            continue;
        }
        const bool in = inside(pt);
        if (!havePrev) {
            if (in)
                current << pt;
        } else {
            const bool prevIn = inside(prev);
            if (prevIn && in) {
                current << pt;
            } else if (prevIn && !in) {
                // Leaving the band: the piece ends at the crossing with the edge the point went
                // past.
                current << Crossing(prev, pt, pt.y() < top ? top : bottom);
                flush();
            } else if (!prevIn && in) {
                // Entering the band: a new piece starts at the crossing with the edge prev lay
                // beyond.
                current << Crossing(prev, pt, prev.y() < top ? top : bottom) << pt;
            } else if ((prev.y() < top && pt.y() > bottom) || (prev.y() > bottom && pt.y() < top)) {
                // Straight through the band: the piece between the two edges.
                const double first = prev.y() < top ? top : bottom;
                const double second = prev.y() < top ? bottom : top;
                // current is empty here, because prev was outside, so this two-point piece goes
                // straight to the output. Both points outside on the same side add nothing.
                out.push_back(QPolygonF({Crossing(prev, pt, first), Crossing(prev, pt, second)}));
            }
        }
        // With flushAt 2000, a piece reaching 2001 points is emitted and the next one starts from
        // its last point, so the drawn line stays joined.
        if (flushAt > 0 && current.size() > flushAt) {
            const QPointF last = current.back();
            flush();
            current << last;
        }
        // prev advances for outside points too, so the next crossing is computed on the real
        // segment.
        prev = pt;
        havePrev = true;
    }
    flush();
    return out;
}

void PlotColumn(const core::AppState& state, DrawTarget& target, const PlotScale& s, int k,
                std::uint32_t first, std::uint32_t last, int style, bool rolling) {
    // Nothing is drawn for an empty range or a column outside 1..ColumnCount; last is then clamped
    // and first raised to 1.
    if (last == 0 || k < 1 || k > core::ColumnCount)
        return;
    const auto& store = state.Store;
    const auto& g = state.Graphics;
    const auto& st = g.Styles;
    last = std::min<std::uint32_t>(last, core::LastPointIndex);
    if (first < 1)
        first = 1;
    if (first > last)
        return;
    // ymax maps to the smaller row, so top < bottom as ClipSeries needs.
    const double top = s.PixelY(g.Frame.ymax);
    const double bottom = s.PixelY(g.Frame.ymin);
    QPainter& p = target.Painter;
    p.save();
    const auto& xs = store.XData;
    const auto& ys = store.YData[k];

    if (st.LineShown[k]) {
        QPen pen(ToQColor(st.LineColour[k]), target.PenWidth(rolling ? 3 : 1),
                 LinePenStyle(st.LineType[k]));
        p.setPen(pen);
        // The envelope is used only on a raster target with a cosmetic (width 0) solid pen.
        const bool envelope = target.Raster && pen.widthF() == 0.0 && pen.style() == Qt::SolidLine;
        // Counting style: a vertical bar from the y origin to each positive finite value. max with
        // top stops a bar above the frame at the top row. This style draws no markers.
        if (style == core::GraphStyleCounting) {
            p.setPen(QPen(ToQColor(st.LineColour[k]), target.PenWidth(2)));
            const double base = s.PixelYf(g.Frame.yorigin);
            for (std::uint32_t i = first; i <= last; ++i) {
                if (!(ys[i] > 0) || !std::isfinite(ys[i]))
                    continue;
                const double x = s.PixelXf(xs[i]);
                p.drawLine(QPointF(x, base), QPointF(x, std::max(top, s.PixelYf(ys[i]))));
            }
        } else if (style == core::GraphStyleBlocks) {
            std::vector<QPointF> block;
            for (std::uint32_t i = first; i <= last; ++i) {
                if ((i - 1) % kBlockLength == 0 && !block.empty()) {
                    DrawPolylines(p, ClipSeries(block, top, bottom), envelope);
                    block.clear();
                }
                block.push_back(PixelOf(s, xs[i], ys[i]));
            }
            DrawPolylines(p, ClipSeries(block, top, bottom), envelope);
        } else {
            std::vector<QPointF> pts;
            pts.reserve(last - first + 1);
            for (std::uint32_t i = first; i <= last; ++i)
                pts.push_back(PixelOf(s, xs[i], ys[i]));
            // Only Points and RunLine split long polylines every PolylineFlush points; other
            // styles draw one polyline per clipped piece.
            const int flushAt = style == core::GraphStylePoints || style == core::GraphStyleRunLine
                                    ? PolylineFlush
                                    : 0;
            DrawPolylines(p, ClipSeries(pts, top, bottom, flushAt), envelope);
        }
    }

    // Markers are grouped by colour, with points switched off kept apart as MarkerOff, so
    // DrawMarkers runs once per group instead of once per point. Points outside the band or
    // non-finite get no marker.
    if (st.MarkerShown[k] && style != core::GraphStyleCounting) {
        // Batched by type and colour: points off for regression, and the indicator's colours.
        const QColor colour = ToQColor(st.MarkerColour[k]);
        const int indicator = state.Analysis.IndicatorChoice;
        std::vector<std::pair<QRgb, std::vector<QPointF>>> on, off;
        auto group = [](auto& groups, QRgb rgb) -> std::vector<QPointF>& {
            for (auto& g2 : groups) {
                if (g2.first == rgb)
                    return g2.second;
            }
            groups.push_back({rgb, {}});
            return groups.back().second;
        };
        for (std::uint32_t i = first; i <= last; ++i) {
            const QPointF c = PixelOf(s, xs[i], ys[i]);
            if (!Finite(c) || c.y() < top || c.y() > bottom)
                continue;
            const QRgb rgb = (indicator ? IndicatorColour(indicator, ys[i]) : colour).rgb();
            group(store.PointOn[i] ? on : off, rgb).push_back(c);
        }
        for (const auto& [rgb, centres] : on)
            DrawMarkers(target, centres, st.MarkerType[k], QColor(rgb));
        for (const auto& [rgb, centres] : off)
            DrawMarkers(target, centres, core::MarkerOff, QColor(rgb));
    }
    // The painter is restored before MarkActiveEnds, which sets up its own drawing.
    p.restore();

    // The end marks of the active column appear only while extra columns are on.
    if (k == store.ActiveGraph && store.ExtraColumnsOn() > 0) {
        MarkActiveEnds(state, target, s, first, last);
    }
}

void MarkActiveEnds(const core::AppState& state, DrawTarget& target, const PlotScale& s,
                    std::uint32_t first, std::uint32_t last) {
    const auto& store = state.Store;
    const int k = std::clamp<int>(store.ActiveGraph, 1, core::ColumnCount);
    // When first == last, the loop stops after one mark, because under not-xor a second draw on
    // the same point would undo the first.
    for (std::uint32_t i : {first, last}) {
        if (i < 1 || i > core::LastPointIndex)
            continue;
        const QPointF c = PixelOf(s, store.XData[i], store.YData[k][i]);
        if (Finite(c))
            DrawMarker(target, c, core::MarkerEnd, Qt::black);
        if (first == last)
            break;
    }
}

// Bars span ±√n around each value. On a linear axis y=16 gives 12..20, and y ≤ 0 gives a
// zero-length bar. On ln or log axes n is transformed back, e.g. log axis y=2 gives n=100, r=10,
// so the bar runs from log10(90)≈1.954 to log10(110)≈2.041.
void DrawErrorBars(const core::AppState& state, DrawTarget& target, const PlotScale& s, int k,
                   std::uint32_t first, std::uint32_t last) {
    const auto& store = state.Store;
    const std::uint16_t transform = store.AxisTransform;
    if (transform == core::TransformDerivative || k < 1 || k > core::ColumnCount)
        return;
    // Any transform kind other than None and Ln is handled as base 10.
    const unsigned kind = core::YTransformOf(transform);
    QPainter& p = target.Painter;
    p.save();
    p.setPen(QPen(ToQColor(state.Graphics.Styles.MarkerColour[k]), target.PenWidth(1)));
    last = std::min<std::uint32_t>(last, core::LastPointIndex);
    for (std::uint32_t i = std::max<std::uint32_t>(first, 1); i <= last; ++i) {
        const double y = store.YData[k][i];
        double hi = 0, lo = 0;
        if (kind == core::TransformNone) {
            const double r = y > 0 ? std::sqrt(y) : 0.0;
            hi = y + r;
            lo = y - r;
        } else {
            const bool ln = kind == core::TransformLn;
            const double n = ln ? std::exp(y) : std::pow(10.0, y);
            const double r = std::sqrt(n);
            // n − r > 0 only for n > 1; at n = 1 the lower end would be log of 0, so the point
            // gets no bar.
            if (!(n - r > 0))
                continue;
            hi = ln ? std::log(n + r) : std::log10(n + r);
            lo = ln ? std::log(n - r) : std::log10(n - r);
        }
        const double x = s.PixelXf(store.XData[i]);
        if (!std::isfinite(x) || !std::isfinite(hi) || !std::isfinite(lo))
            continue;
        p.drawLine(QPointF(x, s.PixelYf(hi)), QPointF(x, s.PixelYf(lo)));
    }
    p.restore();
}

void DrawModelCurve(const core::AppState& state, DrawTarget& target, const PlotScale& s) {
    const auto& store = state.Store;
    const auto& g = state.Graphics;
    const std::uint16_t transform = store.AxisTransform;
    const unsigned kind = core::YTransformOf(transform);
    // Applies the axis transform to a model value; a non-positive value on ln or log axes becomes
    // NaN and breaks the curve.
    auto second = [&](double v) {
        if (kind == core::TransformLn)
            return v > 0 ? std::log(v) : NAN;
        if (kind == core::TransformLogAxis)
            return v > 0 ? std::log10(v) : NAN;
        return v;
    };
    std::vector<QPointF> pts;
    auto add = [&](double x, double y) {
        if (std::isfinite(y)) {
            pts.push_back(PixelOf(s, x, y));
        } else {
            pts.push_back({NAN, NAN});
        }
    };
    const bool derivative = transform == core::TransformDerivative;
    // The smooth grid is limited to the x span of the plotted points, or to the frame when
    // ModelEdges is set; otherwise the model values at the data points PlotFirst..PlotLast are
    // used.
    if (store.ModelSmooth && store.ModelGridCount > 0) {
        const std::uint32_t firstPoint = std::max<std::uint32_t>(g.PlotFirst, 1);
        const std::uint32_t lastPoint = std::min<std::uint32_t>(g.PlotLast, core::LastPointIndex);
        double lo = g.Frame.xmin, hi = g.Frame.xmax;
        if (!g.ModelEdges && lastPoint >= firstPoint) {
            lo = store.XData[firstPoint];
            hi = store.XData[lastPoint];
        }
        const int count = std::min<int>(store.ModelGridCount, core::LastPointIndex);
        for (int j = 1; j <= count; ++j) {
            const double x = store.ModelTShown[j];
            // Grid points outside lo..hi are skipped rather than turned into NaN, so they do not
            // break the line.
            if (x < lo || x > hi)
                continue;
            if (derivative) {
                // Repeated abscissas (and the first grid point) have no difference quotient.
                const double dt = j > 1 ? store.ModelT[j] - store.ModelT[j - 1] : 0.0;
                if (dt == 0)
                    continue;
                add(x, (store.ModelF[j] - store.ModelF[j - 1]) / dt);
            } else {
                add(x, second(store.ModelF[j]));
            }
        }
    } else {
        const std::uint32_t first = std::max<std::uint32_t>(g.PlotFirst, 1);
        const std::uint32_t last = std::min<std::uint32_t>(g.PlotLast, core::LastPointIndex);
        for (std::uint32_t i = first; i <= last; ++i) {
            if (derivative) {
                const double dt = i > 1 ? store.XData[i] - store.XData[i - 1] : 0.0;
                if (dt == 0)
                    continue;
                add(store.XData[i], (store.ModelF[i] - store.ModelF[i - 1]) / dt);
            } else {
                add(store.XData[i], second(store.ModelF[i]));
            }
        }
    }
    QPainter& p = target.Painter;
    p.save();
    // Copy mode on every target: a not-xor curve would turn the data line under it pink, and
    // the fit replaces the curve by a full redraw, never by drawing it twice.
    if (target.Raster)
        p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(ToQColor(g.ModelColour), target.Raster ? 1 : target.PenWidth(1)));
    DrawPolylines(p, ClipSeries(pts, s.PixelY(g.Frame.ymax), s.PixelY(g.Frame.ymin)));
    p.restore();
}

// touched starts as the 12×12 box around the point, which DrawMarker is taken to stay within. A
// non-finite or out-of-range point returns an empty rect and draws nothing, not even the other
// columns.
QRect DrawNewPoint(const core::AppState& state, DrawTarget& target, const PlotScale& s,
                   std::uint32_t n, bool rolling) {
    const auto& store = state.Store;
    const auto& g = state.Graphics;
    if (n < 1 || n > core::LastPointIndex)
        return {};
    const QPointF c = PixelOf(s, store.XData[n], store.YData[1][n]);
    if (!Finite(c))
        return {};
    QRectF touched(c - QPointF(6, 6), QSizeF(12, 12));
    QPainter& p = target.Painter;
    if (rolling && n > 1) {
        const QPointF prev = PixelOf(s, store.XData[n - 1], store.YData[1][n - 1]);
        if (Finite(prev)) {
            p.save();
            p.setPen(QPen(ToQColor(g.Styles.LineColour[1]), target.PenWidth(3)));
            // The segment is clipped like the full series; each piece's bounding box grows by 3
            // pixels for the 3-pixel pen.
            for (const QPolygonF& line :
                 ClipSeries({prev, c}, s.PixelY(g.Frame.ymax), s.PixelY(g.Frame.ymin))) {
                p.drawPolyline(line);
                touched |= line.boundingRect().adjusted(-3, -3, 3, 3);
            }
            p.restore();
        }
    }
    // Column 1's marker is drawn only inside the band, and the initial touched box already covers
    // it.
    if (g.Styles.MarkerShown[1] && c.y() >= s.PixelY(g.Frame.ymax) &&
        c.y() <= s.PixelY(g.Frame.ymin)) {
        const int indicator = state.Analysis.IndicatorChoice;
        const QColor colour = indicator ? IndicatorColour(indicator, store.YData[1][n])
                                        : ToQColor(g.Styles.MarkerColour[1]);
        DrawMarker(target, c, g.Styles.MarkerType[1], colour);
    }
    // The other curves of a run that reads several instruments get their marker too.
    for (int k = 2; k <= core::ColumnCount; ++k) {
        // Only columns switched on that show markers get one.
        if (!store.ColumnOn[k] || !g.Styles.MarkerShown[k])
            continue;
        const QPointF ck = PixelOf(s, store.XData[n], store.YData[k][n]);
        if (!Finite(ck) || ck.y() < s.PixelY(g.Frame.ymax) || ck.y() > s.PixelY(g.Frame.ymin))
            continue;
        DrawMarker(target, ck, g.Styles.MarkerType[k], ToQColor(g.Styles.MarkerColour[k]));
        touched |= QRectF(ck - QPointF(6, 6), QSizeF(12, 12));
    }
    return touched.toAlignedRect();
}

}  // namespace velora::graph
