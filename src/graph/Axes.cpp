#include "graph/Axes.h"

#include <QLine>
#include <cmath>
#include <vector>

#include "core/AppState.h"
#include "core/Codes.h"
#include "graph/LabelFormat.h"
#include "graph/LogAxis.h"
#include "graph/Ticks.h"

namespace velora::graph {

namespace {

constexpr int kMaxMajorTicks = 80;
constexpr int kMaxMinorTicks = 4397;

// The first axis runs along the picture's rows, the second along its columns; one routine draws
// either, placing "along" and "across" the axis by its direction.
enum class Direction { First, Second };

// The world side of one axis: its range, the origin its ticks are aligned to, the unit between
// major ticks, the factor its labels are multiplied by and the minor ticks per unit.
struct AxisWalk {
    double Min, Max, Origin, Unit, LabelFactor;
    int MinorPerUnit;
};

AxisWalk WalkOf(const core::GraphState& g, Direction d) {
    const auto& f = g.Frame;
    if (d == Direction::First)
        return {f.xmin, f.xmax, f.xorigin, f.xunit, g.LabelFactorX, g.MinorTicksX};
    return {f.ymin, f.ymax, f.yorigin, f.yunit, g.LabelFactorY, g.MinorTicksY};
}

int Along(const PlotScale& s, Direction d, double value) {
    return d == Direction::First ? s.PixelX(value) : s.PixelY(value);
}

QPoint At(Direction d, int along, int across) {
    return d == Direction::First ? QPoint(along, across) : QPoint(across, along);
}

// A tick: a line across the axis at a position along it.
QLine Across(Direction d, int along, int from, int to) {
    return {At(d, along, from), At(d, along, to)};
}

struct Text {
    QFontMetrics Metrics;
    int Height() const { return Metrics.height(); }
    int Width(const QString& s) const { return Metrics.horizontalAdvance(s); }
};

// The top-left corner of a tick label half a text height off the axis line: centred under a tick
// of the first axis, right-aligned left of a tick of the second.
QPoint LabelCorner(const Text& t, Direction d, int along, int line, const QString& label) {
    if (d == Direction::First)
        return {along - t.Width(label) / 2, line + t.Height() / 2};
    return {line - t.Width(label), along - t.Height() / 2};
}

// Ticks of a linear axis, each with its world value, that the cross axes label.
std::vector<double> CrossTicks(const AxisWalk& w, double hiLimit) {
    std::vector<double> values;
    if (!(w.Unit > 0) || !((hiLimit - w.Min) / w.Unit < kMaxMajorTicks + 1))
        return values;
    const TickRange r = LatticeRange(w.Origin, w.Unit, w.Min, hiLimit);
    for (long long k = r.First; k <= r.Last; ++k) {
        if (k != 0)
            values.push_back(w.Origin + static_cast<double>(k) * w.Unit);
    }
    return values;
}

std::vector<double> MinorTicks(const AxisWalk& w) {
    std::vector<double> values;
    if (!(w.Unit > 0) || w.MinorPerUnit <= 0)
        return values;
    const double step = w.Unit / w.MinorPerUnit;
    const TickRange r = LatticeRange(w.Origin, step, w.Min, w.Max);
    if (r.Count() == 0 || r.Count() > kMaxMinorTicks)
        return values;
    for (long long k = r.First; k <= r.Last; ++k) {
        if (k % w.MinorPerUnit != 0)
            values.push_back(w.Origin + static_cast<double>(k) * step);
    }
    return values;
}

// "*10" with the exponent raised after it, ending at `right`.
void DrawExponentMark(QPainter& p, const Text& t, int right, int top, const QString& exponent) {
    const QString star = QStringLiteral("*10");
    const int expWidth = t.Width(exponent + QStringLiteral("  "));
    const int starLeft = right - expWidth - t.Width(star);
    DrawTextAt(p, t.Metrics, starLeft, top, star);
    DrawTextAt(p, t.Metrics, starLeft + t.Width(star), top - t.Height() / 2, exponent);
}

// One arm of the cross, at the row (first axis) or column (second) of the other axis' origin.
void DrawCrossAxis(const core::AppState& state, DrawTarget& target, const PlotScale& s,
                   Direction d) {
    const auto& g = state.Graphics;
    const auto& view = g.View;
    const bool first = d == Direction::First;
    const int line = first ? s.PixelY(g.Frame.yorigin) : s.PixelX(g.Frame.xorigin);
    const int lastLine = first ? view.PlotTop + view.PlotHeight : view.PlotLeft + view.PlotWidth;
    if (line < 0 || line > lastLine)
        return;
    QPainter& p = target.Painter;
    const Text t{p.fontMetrics()};
    const AxisWalk w = WalkOf(g, d);
    // Arrow heads and ticks are sized by the picture: a pixels wide, b pixels high.
    const int a = view.PlotWidth / 80;
    const int b = view.PlotHeight / 60;
    const int half = first ? b : a;        // half a major tick
    const int arrowBack = first ? -a : b;  // from the tip back along the axis
    const int start = Along(s, d, w.Min);
    const int tip = Along(s, d, w.Max);
    p.drawLine(At(d, start, line), At(d, tip, line));
    p.drawLine(At(d, tip, line), At(d, tip + arrowBack, line - half));
    p.drawLine(At(d, tip, line), At(d, tip + arrowBack, line + half));

    // The labelled ticks stop short of the arrow, and one unit earlier when the power of ten
    // takes the last place.
    const double upper =
        w.Max - (w.Max - w.Min) / (first ? 40 : 30) - (w.LabelFactor != 1.0 ? w.Unit : 0);
    const std::vector<double> ticks = CrossTicks(w, upper);
    const QChar sep = state.Config.DecimalSeparator;
    std::vector<QLine> lines;
    for (double v : ticks) {
        const int at = Along(s, d, v);
        lines.push_back(Across(d, at, line - half, line + half));
        QString label = FormatTickLabel(10, v * w.LabelFactor, sep);
        if (!first)
            label += QStringLiteral("  ");
        const QPoint corner = LabelCorner(t, d, at, line, label);
        // A label below the origin that would stick out of the frame is left out.
        const bool outside = first ? corner.x() < start : at + t.Height() / 2 > start;
        if (v < w.Origin && outside)
            continue;
        DrawTextAt(p, t.Metrics, corner.x(), corner.y(), label);
    }
    if (w.LabelFactor != 1.0 && !ticks.empty()) {
        lines.push_back(Across(d, Along(s, d, ticks.back() + w.Unit), line - half, line + half));
        const QString exponent = AxisExponent(w.Origin + w.Unit).Text;
        if (first) {
            DrawExponentMark(p, t, view.PlotWidth + view.PlotLeft, line + t.Height(), exponent);
        } else {
            const int expLeft = line - t.Width(exponent + QStringLiteral("  "));
            DrawTextAt(p, t.Metrics, expLeft, tip, exponent);
            DrawTextAt(p, t.Metrics, std::max(0, expLeft - t.Width(QStringLiteral("*10"))),
                       tip + t.Height() / 2, QStringLiteral("*10"));
        }
    }
    for (double v : MinorTicks(w))
        lines.push_back(Across(d, Along(s, d, v), line - half / 2, line + half / 2));
    p.drawLines(lines.data(), static_cast<int>(lines.size()));
}

// One linear edge pair of the box: ticks inward from the labelled edge (bottom or left) and from
// the opposite one.
void DrawBoxAxis(const core::AppState& state, DrawTarget& target, const PlotScale& s, Direction d,
                 int tick) {
    const auto& g = state.Graphics;
    const bool first = d == Direction::First;
    const int near = first ? s.PixelY(g.Frame.ymin) : s.PixelX(g.Frame.xmin);
    const int far = first ? s.PixelY(g.Frame.ymax) : s.PixelX(g.Frame.xmax);
    const int inward = first ? -tick : tick;
    QPainter& p = target.Painter;
    const Text t{p.fontMetrics()};
    const AxisWalk w = WalkOf(g, d);
    std::vector<QLine> lines;
    if (w.Unit > 0 && (w.Max - w.Min) / w.Unit < kMaxMajorTicks + 1) {
        const TickRange r = LatticeRange(w.Origin, w.Unit, w.Min, w.Max);
        for (long long k = r.First; k <= r.Last; ++k) {
            const double v = w.Origin + static_cast<double>(k) * w.Unit;
            const int at = Along(s, d, v);
            lines.push_back(Across(d, at, near, near + inward));
            lines.push_back(Across(d, at, far, far - inward));
            // The far end of the range is left to the power of ten.
            if (k == r.Last && std::fabs(v - w.Max) < 1e-9 * std::fabs(w.Unit))
                continue;
            QString label = FormatTickLabel(10, v * w.LabelFactor, state.Config.DecimalSeparator);
            if (!first)
                label += QLatin1Char(' ');
            const QPoint corner = LabelCorner(t, d, at, near, label);
            DrawTextAt(p, t.Metrics, corner.x(), corner.y(), label);
        }
        if (w.LabelFactor != 1.0) {
            const QString exponent = AxisExponent(w.Origin + w.Unit).Text;
            if (first) {
                DrawExponentMark(p, t, g.View.PlotWidth + g.View.PlotLeft,
                                 near + t.Height() * 3 / 2, exponent);
            } else {
                // Beside the top of the frame, where the label of ymax is left out.
                const int top = s.PixelY(w.Max);
                const int expLeft = std::max(0, near - t.Width(exponent + QLatin1Char(' ')));
                const int starLeft = std::max(0, expLeft - t.Width(QStringLiteral("*10")));
                DrawTextAt(p, t.Metrics, starLeft, top + t.Height() / 2, QStringLiteral("*10"));
                DrawTextAt(p, t.Metrics, expLeft, top, exponent);
            }
        }
    }
    for (double v : MinorTicks(w)) {
        const int at = Along(s, d, v);
        lines.push_back(Across(d, at, near, near + inward / 2));
        lines.push_back(Across(d, at, far, far - inward / 2));
    }
    p.drawLines(lines.data(), static_cast<int>(lines.size()));
}

}  // namespace

void DrawCrossAxes(const core::AppState& state, DrawTarget& target, const PlotScale& s) {
    target.Painter.setPen(QPen(ToQColor(state.Graphics.AxisColour), target.PenWidth(1)));
    DrawCrossAxis(state, target, s, Direction::First);
    DrawCrossAxis(state, target, s, Direction::Second);
}

void DrawBoxAxes(const core::AppState& state, DrawTarget& target, const PlotScale& s) {
    const auto& g = state.Graphics;
    const auto& f = g.Frame;
    QPainter& p = target.Painter;
    const int tick = g.View.PlotWidth / 80;
    const QPen pen(ToQColor(g.AxisColour), target.PenWidth(1));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(s.PixelX(f.xmin), s.PixelY(f.ymax)),
                     QPoint(s.PixelX(f.xmax), s.PixelY(f.ymin))));
    const std::uint16_t transform = state.Store.AxisTransform;
    if (core::LogXAxis(transform)) {
        DrawLogAxis(state, target, s, LogAxisSide::Bottom, tick);
    } else {
        DrawBoxAxis(state, target, s, Direction::First, tick);
    }
    p.setPen(pen);  // a logarithmic axis leaves its own pen
    if (core::LogYAxis(transform)) {
        DrawLogAxis(state, target, s, LogAxisSide::Left, tick);
    } else {
        DrawBoxAxis(state, target, s, Direction::Second, tick);
    }
}

}  // namespace velora::graph
