/*
 * Draws the visible-light overlays of a graph: a rainbow strip along the axis or filled under
 * graph 1, and coloured element lines. SpectrumSteps cuts each colour interval into equal steps.
 * DrawColourSpectrum clips each step to the plot's x range; in fill mode it builds a polygon from
 * the axis up to the curve, using CurveAt at the step's ends and CurveInside between them. Both
 * drawing functions save and restore the painter, so the pen, brush and composition mode they set
 * do not reach later drawing.
 */
#include "picture/SpectrumOverlay.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>

#include "core/AppState.h"
#include "picture/PictureTables.h"

namespace velora::picture {

namespace {

constexpr int kStepsPerInterval = 20;

// This checks whether the plot's x range, read in either direction, overlaps the open range
// between the first and last colour points.
bool CoversVisibleLight(const graph::PlotScale& s) {
    return std::max(s.xmin, s.xmax) > ColourPoints().front().Nm &&
           std::min(s.xmin, s.xmax) < ColourPoints().back().Nm;
}

// The points of graph 1 strictly between from and to, by rising x.
std::vector<QPointF> CurveInside(const core::AppState& state, double from, double to) {
    const auto& s = state.Store;
    // Store entries are read from index 1, and the count is capped at StoreCapacity − 1.
    const auto n = std::min<std::uint32_t>(s.PointCount, core::StoreCapacity - 1);
    std::vector<QPointF> inside;
    for (std::uint32_t k = 1; k <= n; ++k) {
        if (s.XData[k] > from && s.XData[k] < to)
            inside.emplace_back(s.XData[k], s.YData[1][k]);
    }
    // Sorting by x keeps the polygon moving left to right even when the points are stored in
    // falling order.
    std::sort(inside.begin(), inside.end(),
              [](const QPointF& l, const QPointF& r) { return l.x() < r.x(); });
    return inside;
}

}  // namespace

int NextColourSpectrumMode(int mode) {
    // Any value other than SpectrumOff or SpectrumAxis moves to SpectrumOff.
    return mode == SpectrumOff ? SpectrumAxis : (mode == SpectrumAxis ? SpectrumFill : SpectrumOff);
}

QString ColourSpectrumHint(int mode) {
    // The clamp makes a negative mode read as "off" and any mode above 2 read as "spektrum".
    static constexpr const char16_t* kNames[] = {u"off", u"akse", u"spektrum"};
    return QStringLiteral(" Vælg farvespektrum: ") +
           QString::fromUtf16(kNames[std::clamp(mode, 0, 2)]);
}

std::vector<SpectrumStep> SpectrumSteps() {
    std::vector<SpectrumStep> steps;
    const auto points = ColourPoints();
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        // Example: the interval from 380 to 420 gives a width of 2, so its first step is [380,
        // 382) with middle 381. Eleven points make ten intervals, which gives 200 steps in all.
        const double width = (points[k + 1].Nm - points[k].Nm) / kStepsPerInterval;
        for (int i = 0; i < kStepsPerInterval; ++i) {
            const double from = points[k].Nm + i * width;
            steps.push_back({from, from + width, from + width / 2});
        }
    }
    return steps;
}

std::optional<double> CurveAt(const core::AppState& state, double x) {
    const auto& s = state.Store;
    const int n = static_cast<int>(std::min<std::uint32_t>(s.PointCount, core::StoreCapacity - 1));
    // Consecutive pairs are checked in stored order, and the first pair that brackets x wins, so
    // an x equal to a shared point uses the earlier segment. Example: points (400, 10) and (410,
    // 30) with x = 404 give t = 0.4 and y = 18. A pair with equal x returns the left y.
    for (int k = 1; k < n; ++k) {
        const double x0 = s.XData[k], x1 = s.XData[k + 1];
        if ((x0 <= x && x <= x1) || (x1 <= x && x <= x0)) {
            if (x1 == x0)
                return s.YData[1][k];
            const double t = (x - x0) / (x1 - x0);
            return s.YData[1][k] + t * (s.YData[1][k + 1] - s.YData[1][k]);
        }
    }
    return std::nullopt;
}

void DrawColourSpectrum(const core::AppState& state, const SpectrumDisplay& display,
                        graph::DrawTarget& target, const graph::PlotScale& scale, double y0) {
    if (display.ColourSpectrumMode == SpectrumOff || !CoversVisibleLight(scale))
        return;
    QPainter& p = target.Painter;
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // lo and hi make a reversed x axis work the same way.
    const double lo = std::min(scale.xmin, scale.xmax), hi = std::max(scale.xmin, scale.xmax);
    const double axisRow = scale.PixelYf(y0);
    for (const SpectrumStep& step : SpectrumSteps()) {
        // Each step is clipped to the plot, and a step left empty is skipped.
        const double from = std::max(step.From, lo), to = std::min(step.To, hi);
        if (!(from < to))
            continue;
        const QColor colour = WavelengthColour(step.Middle);
        if (display.ColourSpectrumMode == SpectrumAxis) {
            // The pen is 4 × Scale thick, at least 1, with a flat cap. Drawn 2 × Scale from the
            // axis row, the strip ends exactly on that row.
            QPen pen(colour, std::max(1.0, target.Scale * 4), Qt::SolidLine, Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(QPointF(scale.PixelXf(from), axisRow - 2 * target.Scale),
                       QPointF(scale.PixelXf(to), axisRow - 2 * target.Scale));
            continue;
        }
        // Under the curve: from the axis up to graph 1 at the step's ends and at every point
        // between them, so that a line narrower than a step is filled to its top.
        const auto a = CurveAt(state, from);
        const auto b = CurveAt(state, to);
        // A step where the curve does not reach both ends is not filled.
        if (!a || !b)
            continue;
        QPolygonF area{QPointF(scale.PixelXf(from), axisRow),
                       QPointF(scale.PixelXf(from), scale.PixelYf(*a))};
        for (const QPointF& point : CurveInside(state, from, to))
            area << QPointF(scale.PixelXf(point.x()), scale.PixelYf(point.y()));
        area << QPointF(scale.PixelXf(to), scale.PixelYf(*b))
             << QPointF(scale.PixelXf(to), axisRow);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPolygon(area);
    }
    p.restore();
}

void DrawElementLines(const core::AppState& state, const SpectrumDisplay& display,
                      graph::DrawTarget& target, const graph::PlotScale& scale) {
    // Lines are drawn only when the x name is exactly "wave/nm".
    if (display.LineSpectrum == 0 || state.Store.XName != QStringLiteral("wave/nm"))
        return;
    QPainter& p = target.Painter;
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const double lo = std::min(scale.xmin, scale.xmax), hi = std::max(scale.xmin, scale.xmax);
    // The baseline is y = 0, or ymin when ymin is positive, clamped into the plot. For example, a
    // range of −5..100 gives 0, and 10..100 gives 10.
    const double y0 = scale.ymin > 0 ? scale.ymin : 0.0;
    const double row = scale.PixelYf(
        std::clamp(y0, std::min(scale.ymin, scale.ymax), std::max(scale.ymin, scale.ymax)));
    const double top = scale.PixelYf(std::max(scale.ymin, scale.ymax));
    // A black stub, one scaled font height long, runs from the baseline toward the stub end; the
    // coloured line then runs from the baseline to the top of the plot.
    const double stub = p.fontMetrics().height() * target.Scale;
    const double width = std::max(1.0, target.Scale);
    for (double nm : ElementLines(display.LineSpectrum)) {
        // Lines outside the plot's x range are skipped.
        if (nm < lo || nm > hi)
            continue;
        const double x = scale.PixelXf(nm);
        p.setPen(QPen(Qt::black, width));
        p.drawLine(QPointF(x, row + stub), QPointF(x, row));
        p.setPen(QPen(WavelengthColour(nm), width));
        p.drawLine(QPointF(x, row), QPointF(x, top));
    }
    p.restore();
}

}  // namespace velora::picture
