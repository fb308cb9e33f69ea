/*
 * Draws the graph's coordinate system onto a DrawTarget and computes the scale it is drawn with.
 * SetScale must run first: it writes the frame margins into the view, may widen the stored frame
 * for double-logarithmic axes, and returns the PlotScale that every drawing routine here uses to
 * turn values into pixels. DrawCoordinateSystem then draws box or cross axes, the grid, the
 * optional spectrum band and the alarm lines in that order, inside a painter save and restore so
 * its font and pen changes stay local. DrawAxisTexts is a separate call that places the axis
 * names.
 */
#include "graph/CoordinateSystem.h"

#include <QFontMetrics>
#include <QLine>
#include <cmath>
#include <vector>

#include "core/AppState.h"
#include "core/Codes.h"
#include "graph/Axes.h"
#include "graph/Ticks.h"

namespace velora::graph {

namespace {

// A grid needing more than 199 positions along either axis is left out entirely; LatticeValues is
// asked for one extra so that overflow can be seen.
constexpr int kMaxGridLines = 199;
constexpr int kBoxMargin = 60;

void DrawGrid(const core::AppState& state, DrawTarget& target, const PlotScale& s) {
    const auto& g = state.Graphics;
    const auto& f = g.Frame;
    // The negated comparisons also reject NaN units; a zero division count would make the step
    // unit / division infinite.
    if (g.GridType == core::GridNone || !(f.xunit > 0) || !(f.yunit > 0) || g.GridDivX <= 0 ||
        g.GridDivY <= 0) {
        return;
    }
    const bool box = core::IsBoxAxis(g.AxisType);
    auto positions = [box](double origin, double step, double lo, double hi) {
        std::vector<double> v = LatticeValues(origin, step, lo, hi, kMaxGridLines + 1);
        // With cross axes a position exactly at the origin is dropped; box axes keep every
        // position.
        if (!box)
            std::erase_if(v, [origin](double x) { return x == origin; });
        // For example a unit of 1 divided by 4 over 0..100 gives a step of 0.25 and about 400
        // positions, more than 199, so the list is emptied and no grid appears.
        if (v.size() > kMaxGridLines)
            v.clear();
        return v;
    };
    const auto cols = positions(f.xorigin, f.xunit / g.GridDivX, f.xmin, f.xmax);
    const auto rows = positions(f.yorigin, f.yunit / g.GridDivY, f.ymin, f.ymax);
    // Both lists must be non-empty even for the dashed types that use only one of them.
    if (cols.empty() || rows.empty())
        return;
    QPainter& p = target.Painter;
    const QColor colour = ToQColor(g.GridColour);
    const int left = s.PixelX(f.xmin), right = s.PixelX(f.xmax);
    const int top = s.PixelY(f.ymax), bottom = s.PixelY(f.ymin);
    std::vector<QLine> lines;
    switch (g.GridType) {
        case core::GridDots:
        case core::GridCrosses:
            p.setPen(QPen(colour, target.PenWidth(1)));
            for (double x : cols) {
                for (double y : rows) {
                    const QPoint c(s.PixelX(x), s.PixelY(y));
                    if (g.GridType == core::GridDots) {
                        p.drawPoint(c);
                    } else {
                        // Each cross has arms of 2 pixels either side of the point, not grown by
                        // the target's scale.
                        lines.emplace_back(c.x() - 2, c.y(), c.x() + 2, c.y());
                        lines.emplace_back(c.x(), c.y() - 2, c.x(), c.y() + 2);
                    }
                }
            }
            break;
        default:
            p.setPen(QPen(colour, target.PenWidth(1), Qt::DashLine));
            if (g.GridType == core::GridDashedRows || g.GridType == core::GridDashedBoth) {
                for (double y : rows)
                    lines.emplace_back(left, s.PixelY(y), right, s.PixelY(y));
            }
            if (g.GridType == core::GridDashedColumns || g.GridType == core::GridDashedBoth) {
                for (double x : cols)
                    lines.emplace_back(s.PixelX(x), top, s.PixelX(x), bottom);
            }
            break;
    }
    // All lines are drawn in one call; for dots the list stays empty and the points are already
    // drawn.
    p.drawLines(lines.data(), static_cast<int>(lines.size()));
    p.setPen(QPen(colour, target.PenWidth(1), Qt::SolidLine));
}

void DrawAlarmLines(const core::AppState& state, DrawTarget& target, const PlotScale& s) {
    const auto& g = state.Graphics;
    const auto& al = g.Alarms;
    const std::uint16_t transform = state.Store.AxisTransform;
    // The derivative view shows no alarm lines.
    if (transform == core::TransformDerivative)
        return;
    auto draw = [&](bool on, double value, core::ColourValue colour) {
        if (!on)
            return;
        double v = value;
        const unsigned kind = core::YTransformOf(transform);
        // Alarm values are stored untransformed, so they get the y axis's logarithm; a value of 0
        // or below has no place on such an axis and is skipped.
        if (kind == core::TransformLn) {
            if (v <= 0)
                return;
            v = std::log(v);
        } else if (kind == core::TransformLogAxis) {
            if (v <= 0)
                return;
            v = std::log10(v);
        }
        // A line outside the visible y range is not drawn.
        if (v < g.Frame.ymin || v > g.Frame.ymax)
            return;
        target.Painter.setPen(QPen(ToQColor(colour), target.PenWidth(1)));
        target.Painter.drawLine(s.PixelX(g.Frame.xmin), s.PixelY(v), s.PixelX(g.Frame.xmax),
                                s.PixelY(v));
    };
    draw(al.YminAlarmOn, al.YminAlarm, al.YminAlarmColour);
    draw(al.YmaxAlarmOn, al.YmaxAlarm, al.YmaxAlarmColour);
}

}  // namespace

PlotScale SetScale(core::AppState& state, double targetScale) {
    auto& g = state.Graphics;
    const std::uint16_t transform = state.Store.AxisTransform;
    const bool box = core::IsBoxAxis(g.AxisType) || core::HasLogAxis(transform);
    // The margin grows with the target, e.g. targetScale 2 gives 120 pixels; cross axes without a
    // log axis get none.
    const auto margin = static_cast<std::uint16_t>(box ? kBoxMargin * targetScale : 0);
    g.View.FrameMarginLeft = margin;
    g.View.FrameMarginBottom = margin;
    auto& f = g.Frame;
    // Example: a 660 x 460 view gives w 600, h 400, r 0.667; a frame 3 decades wide and 4 high has
    // dy/dx 1.33 >= r, so xmax becomes xmin + 6 and each decade is 100 pixels on both axes.
    if (transform == (core::TransformLogX | core::TransformLogY)) {
        // One decade as long on both axes.
        const double w = std::max(1.0, static_cast<double>(g.View.PlotWidth) - margin);
        const double h = std::max(1.0, static_cast<double>(g.View.PlotHeight) - margin);
        const double r = h / w;
        const double dx = f.xmax - f.xmin, dy = f.ymax - f.ymin;
        // An empty or inverted range leaves the frame as it is.
        if (dx > 0 && dy > 0) {
            if (dy / dx >= r) {
                f.xmax = f.xmin + dy / r;
            } else {
                f.ymax = f.ymin + dx * r;
            }
        }
    }
    // The frame adjusted above is the stored one, so later calls see the widened range.
    return PlotScale::Make(f.xmin, f.xmax, f.ymin, f.ymax, g.View);
}

void DrawCoordinateSystem(
    const core::AppState& state, DrawTarget& target, const PlotScale& scale,
    const std::function<void(DrawTarget&, const PlotScale&, double)>& spectrumBand) {
    const auto& g = state.Graphics;
    QPainter& p = target.Painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(g.Font);
    if (core::IsBoxAxis(g.AxisType)) {
        DrawBoxAxes(state, target, scale);
    } else {
        DrawCrossAxes(state, target, scale);
    }
    DrawGrid(state, target, scale);
    // The band is painted only when the x name is exactly "wave/nm" and a callback was given; its
    // lower edge is ymin, or 0 when ymin is 0 or below.
    if (state.Store.XName == QStringLiteral("wave/nm") && spectrumBand) {
        spectrumBand(target, scale, g.Frame.ymin > 0 ? g.Frame.ymin : 0.0);
    }
    // Alarm lines come last, over the grid and the band.
    DrawAlarmLines(state, target, scale);
    p.restore();
}

void DrawAxisTexts(const core::AppState& state, DrawTarget& target, const PlotScale& s,
                   const QString& xText, const QString& yText) {
    const auto& g = state.Graphics;
    const auto& f = g.Frame;
    QPainter& p = target.Painter;
    p.save();
    p.setFont(g.Font);
    const QFontMetrics m = p.fontMetrics();
    const int h = m.height();
    // Box axes get one combined "(x,y) = (...)" text, centred two text heights below the frame's
    // bottom edge.
    if (core::IsBoxAxis(g.AxisType)) {
        const QString text = QStringLiteral("(x,y) = (") + xText + QStringLiteral(", ") + yText +
                             QStringLiteral(")");
        const int centre = (s.PixelX(f.xmin) + s.PixelX(f.xmax)) / 2;
        p.setPen(Qt::black);
        DrawTextAt(p, m, centre - m.horizontalAdvance(text) / 2, s.PixelY(f.ymin) + 2 * h, text);
    } else {
        p.setPen(Qt::black);
        // Cross axes: the x name ends at the right end of the x axis, two text heights above it.
        const int row = s.PixelY(f.yorigin);
        DrawTextAt(p, m, s.PixelX(f.xmax) - m.horizontalAdvance(xText), row - 2 * h, xText);
        // The active graph number is clamped to 1..ColumnCount before it indexes the line colours,
        // so the y name takes that graph's colour.
        const int active = std::clamp<int>(state.Store.ActiveGraph, 1, core::ColumnCount);
        p.setPen(ToQColor(g.Styles.LineColour[active]));
        DrawTextAt(p, m, s.PixelX(f.xorigin) + m.horizontalAdvance(QStringLiteral("a")),
                   s.PixelY(f.ymax) + h, yText);
    }
    p.restore();
}

}  // namespace velora::graph
