#include "graph/CoordinateSystem.h"

#include <QFontMetrics>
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
constexpr int kMaxGridLines = 199;
constexpr int kBoxMargin = 60;

struct Text {
    QFontMetrics Metrics;
    int Height() const { return Metrics.height(); }
    int Width(const QString& s) const { return Metrics.horizontalAdvance(s); }
};

// Top-left placement of text with QPainter's baseline drawing.
void DrawTextAt(QPainter& p, const QFontMetrics& m, int left, int top, const QString& s) {
    p.drawText(left, top + m.ascent(), s);
}

// Ticks of a linear axis, each with its world value, that the cross axes label.
std::vector<double> CrossTicks(double origin, double unit, double lo, double hiLimit) {
    std::vector<double> values;
    if (!(unit > 0) || !((hiLimit - lo) / unit < kMaxMajorTicks + 1))
        return values;
    const TickRange r = LatticeRange(origin, unit, lo, hiLimit);
    for (long long k = r.First; k <= r.Last; ++k) {
        if (k != 0)
            values.push_back(origin + static_cast<double>(k) * unit);
    }
    return values;
}

std::vector<double> MinorTicks(double origin, double unit, int perUnit, double lo, double hi) {
    std::vector<double> values;
    if (!(unit > 0) || perUnit <= 0)
        return values;
    const double step = unit / perUnit;
    const TickRange r = LatticeRange(origin, step, lo, hi);
    if (r.Count() == 0 || r.Count() > kMaxMinorTicks)
        return values;
    for (long long k = r.First; k <= r.Last; ++k) {
        if (k % perUnit != 0)
            values.push_back(origin + static_cast<double>(k) * step);
    }
    return values;
}

void DrawExponentMark(QPainter& p, const Text& t, int right, int top, const QString& exponent) {
    const QString star = QStringLiteral("*10");
    const int expWidth = t.Width(exponent + QStringLiteral("  "));
    const int starLeft = right - expWidth - t.Width(star);
    DrawTextAt(p, t.Metrics, starLeft, top, star);
    DrawTextAt(p, t.Metrics, starLeft + t.Width(star), top - t.Height() / 2, exponent);
}

void DrawCrossAxes(const core::AppState& state, DrawTarget& target, const PlotScale& s) {
    const auto& g = state.Graphics;
    const auto& f = g.Frame;
    const auto& view = g.View;
    QPainter& p = target.Painter;
    const Text t{p.fontMetrics()};
    const QChar sep = state.Config.DecimalSeparator;
    const int a = view.PlotWidth / 80;
    const int b = view.PlotHeight / 60;
    p.setPen(QPen(ToQColor(g.AxisColour), target.PenWidth(1)));

    // First axis.
    const int row = s.PixelY(f.yorigin);
    if (row >= 0 && row <= view.PlotTop + view.PlotHeight) {
        const int x0 = s.PixelX(f.xmin);
        const int tip = s.PixelX(f.xmax);
        p.drawLine(x0, row, tip, row);
        p.drawLine(tip, row, tip - a, row - b);
        p.drawLine(tip, row, tip - a, row + b);
        const double upper =
            f.xmax - (f.xmax - f.xmin) / 40 - (g.LabelFactorX != 1.0 ? f.xunit : 0);
        std::vector<double> ticks = CrossTicks(f.xorigin, f.xunit, f.xmin, upper);
        std::vector<QLine> lines;
        for (double x : ticks) {
            const int px = s.PixelX(x);
            lines.emplace_back(px, row + b, px, row - b);
            const QString label = FormatTickLabel(10, x * g.LabelFactorX, sep);
            const int left = px - t.Width(label) / 2;
            if (x < f.xorigin && left < x0)
                continue;
            DrawTextAt(p, t.Metrics, left, row + t.Height() / 2, label);
        }
        if (g.LabelFactorX != 1.0 && !ticks.empty()) {
            const int px = s.PixelX(ticks.back() + f.xunit);
            lines.emplace_back(px, row + b, px, row - b);
            DrawExponentMark(p, t, view.PlotWidth + view.PlotLeft, row + t.Height(),
                             AxisExponent(f.xorigin + f.xunit).Text);
        }
        for (double x : MinorTicks(f.xorigin, f.xunit, g.MinorTicksX, f.xmin, f.xmax)) {
            const int px = s.PixelX(x);
            lines.emplace_back(px, row + b / 2, px, row - b / 2);
        }
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
    }

    // Second axis.
    const int col = s.PixelX(f.xorigin);
    if (col >= 0 && col <= view.PlotLeft + view.PlotWidth) {
        const int bottom = s.PixelY(f.ymin);
        const int top = s.PixelY(f.ymax);
        p.drawLine(col, bottom, col, top);
        p.drawLine(col, top, col - a, top + b);
        p.drawLine(col, top, col + a, top + b);
        const double upper =
            f.ymax - (f.ymax - f.ymin) / 30 - (g.LabelFactorY != 1.0 ? f.yunit : 0);
        std::vector<double> ticks = CrossTicks(f.yorigin, f.yunit, f.ymin, upper);
        std::vector<QLine> lines;
        for (double y : ticks) {
            const int py = s.PixelY(y);
            lines.emplace_back(col - a, py, col + a, py);
            const QString label =
                FormatTickLabel(10, y * g.LabelFactorY, sep) + QStringLiteral("  ");
            // As on the first axis: a label below the origin that would stick out of the frame
            // is left out.
            if (y < f.yorigin && py + t.Height() / 2 > bottom)
                continue;
            DrawTextAt(p, t.Metrics, col - t.Width(label), py - t.Height() / 2, label);
        }
        if (g.LabelFactorY != 1.0 && !ticks.empty()) {
            const int py = s.PixelY(ticks.back() + f.yunit);
            lines.emplace_back(col - a, py, col + a, py);
            const QString exponent = AxisExponent(f.yorigin + f.yunit).Text;
            const int expLeft = col - t.Width(exponent + QStringLiteral("  "));
            DrawTextAt(p, t.Metrics, expLeft, top + t.Height() / 2 - t.Height() / 2, exponent);
            DrawTextAt(p, t.Metrics, std::max(0, expLeft - t.Width(QStringLiteral("*10"))),
                       top + t.Height() / 2, QStringLiteral("*10"));
        }
        for (double y : MinorTicks(f.yorigin, f.yunit, g.MinorTicksY, f.ymin, f.ymax)) {
            const int py = s.PixelY(y);
            lines.emplace_back(col - a / 2, py, col + a / 2, py);
        }
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
}

void DrawBoxLinearX(const core::AppState& state, DrawTarget& target, const PlotScale& s, int tick) {
    const auto& g = state.Graphics;
    const auto& f = g.Frame;
    QPainter& p = target.Painter;
    const Text t{p.fontMetrics()};
    const int top = s.PixelY(f.ymax);
    const int bottom = s.PixelY(f.ymin);
    std::vector<QLine> lines;
    if (f.xunit > 0 && (f.xmax - f.xmin) / f.xunit < kMaxMajorTicks + 1) {
        const TickRange r = LatticeRange(f.xorigin, f.xunit, f.xmin, f.xmax);
        for (long long k = r.First; k <= r.Last; ++k) {
            const double x = f.xorigin + static_cast<double>(k) * f.xunit;
            const int px = s.PixelX(x);
            lines.emplace_back(px, bottom, px, bottom - tick);
            lines.emplace_back(px, top, px, top + tick);
            if (k == r.Last && std::fabs(x - f.xmax) < 1e-9 * std::fabs(f.xunit))
                continue;
            const QString label =
                FormatTickLabel(10, x * g.LabelFactorX, state.Config.DecimalSeparator);
            DrawTextAt(p, t.Metrics, px - t.Width(label) / 2, bottom + t.Height() / 2, label);
        }
        if (g.LabelFactorX != 1.0) {
            DrawExponentMark(p, t, g.View.PlotWidth + g.View.PlotLeft, bottom + t.Height() * 3 / 2,
                             AxisExponent(f.xorigin + f.xunit).Text);
        }
    }
    for (double x : MinorTicks(f.xorigin, f.xunit, g.MinorTicksX, f.xmin, f.xmax)) {
        const int px = s.PixelX(x);
        lines.emplace_back(px, bottom, px, bottom - tick / 2);
        lines.emplace_back(px, top, px, top + tick / 2);
    }
    p.drawLines(lines.data(), static_cast<int>(lines.size()));
}

void DrawBoxLinearY(const core::AppState& state, DrawTarget& target, const PlotScale& s, int tick) {
    const auto& g = state.Graphics;
    const auto& f = g.Frame;
    QPainter& p = target.Painter;
    const Text t{p.fontMetrics()};
    const int left = s.PixelX(f.xmin);
    const int right = s.PixelX(f.xmax);
    std::vector<QLine> lines;
    if (f.yunit > 0 && (f.ymax - f.ymin) / f.yunit < kMaxMajorTicks + 1) {
        const TickRange r = LatticeRange(f.yorigin, f.yunit, f.ymin, f.ymax);
        for (long long k = r.First; k <= r.Last; ++k) {
            const double y = f.yorigin + static_cast<double>(k) * f.yunit;
            const int py = s.PixelY(y);
            lines.emplace_back(left, py, left + tick, py);
            lines.emplace_back(right, py, right - tick, py);
            if (k == r.Last && std::fabs(y - f.ymax) < 1e-9 * std::fabs(f.yunit))
                continue;
            const QString label =
                FormatTickLabel(10, y * g.LabelFactorY, state.Config.DecimalSeparator) +
                QStringLiteral(" ");
            DrawTextAt(p, t.Metrics, left - t.Width(label), py - t.Height() / 2, label);
        }
        if (g.LabelFactorY != 1.0) {
            // Beside the top of the frame, where the label of ymax is left out.
            const QString exponent = AxisExponent(f.yorigin + f.yunit).Text;
            const int topPx = s.PixelY(f.ymax);
            const int expLeft = std::max(0, left - t.Width(exponent + QStringLiteral(" ")));
            const int starLeft = std::max(0, expLeft - t.Width(QStringLiteral("*10")));
            DrawTextAt(p, t.Metrics, starLeft, topPx + t.Height() / 2, QStringLiteral("*10"));
            DrawTextAt(p, t.Metrics, expLeft, topPx, exponent);
        }
    }
    for (double y : MinorTicks(f.yorigin, f.yunit, g.MinorTicksY, f.ymin, f.ymax)) {
        const int py = s.PixelY(y);
        lines.emplace_back(left, py, left + tick / 2, py);
        lines.emplace_back(right, py, right - tick / 2, py);
    }
    p.drawLines(lines.data(), static_cast<int>(lines.size()));
}

void DrawBoxAxes(const core::AppState& state, DrawTarget& target, const PlotScale& s) {
    const auto& g = state.Graphics;
    const auto& f = g.Frame;
    QPainter& p = target.Painter;
    const int tick = g.View.PlotWidth / 80;
    p.setPen(QPen(ToQColor(g.AxisColour), target.PenWidth(1)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(s.PixelX(f.xmin), s.PixelY(f.ymax)),
                     QPoint(s.PixelX(f.xmax), s.PixelY(f.ymin))));
    const std::uint16_t transform = state.Store.AxisTransform;
    if (core::LogXAxis(transform)) {
        DrawLogAxis(state, target, s, LogAxisSide::Bottom, tick);
    } else {
        DrawBoxLinearX(state, target, s, tick);
    }
    p.setPen(QPen(ToQColor(g.AxisColour), target.PenWidth(1)));
    if (core::LogYAxis(transform)) {
        DrawLogAxis(state, target, s, LogAxisSide::Left, tick);
    } else {
        DrawBoxLinearY(state, target, s, tick);
    }
}

void DrawGrid(const core::AppState& state, DrawTarget& target, const PlotScale& s) {
    const auto& g = state.Graphics;
    const auto& f = g.Frame;
    if (g.GridType == core::GridNone || !(f.xunit > 0) || !(f.yunit > 0) || g.GridDivX <= 0 ||
        g.GridDivY <= 0) {
        return;
    }
    const bool box = core::IsBoxAxis(g.AxisType);
    auto positions = [box](double origin, double step, double lo, double hi) {
        std::vector<double> v = LatticeValues(origin, step, lo, hi, kMaxGridLines + 1);
        if (!box)
            std::erase_if(v, [origin](double x) { return x == origin; });
        if (v.size() > kMaxGridLines)
            v.clear();
        return v;
    };
    const auto cols = positions(f.xorigin, f.xunit / g.GridDivX, f.xmin, f.xmax);
    const auto rows = positions(f.yorigin, f.yunit / g.GridDivY, f.ymin, f.ymax);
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
    p.drawLines(lines.data(), static_cast<int>(lines.size()));
    p.setPen(QPen(colour, target.PenWidth(1), Qt::SolidLine));
}

void DrawAlarmLines(const core::AppState& state, DrawTarget& target, const PlotScale& s) {
    const auto& g = state.Graphics;
    const auto& al = g.Alarms;
    const std::uint16_t transform = state.Store.AxisTransform;
    if (transform == core::TransformDerivative)
        return;
    auto draw = [&](bool on, double value, core::ColourValue colour) {
        if (!on)
            return;
        double v = value;
        const unsigned kind = core::YTransformOf(transform);
        if (kind == core::TransformLn) {
            if (v <= 0)
                return;
            v = std::log(v);
        } else if (kind == core::TransformLogAxis) {
            if (v <= 0)
                return;
            v = std::log10(v);
        }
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
    const auto margin = static_cast<std::uint16_t>(box ? kBoxMargin * targetScale : 0);
    g.View.FrameMarginLeft = margin;
    g.View.FrameMarginBottom = margin;
    auto& f = g.Frame;
    if (transform == (core::TransformLogX | core::TransformLogY)) {
        // One decade as long on both axes.
        const double w = std::max(1.0, static_cast<double>(g.View.PlotWidth) - margin);
        const double h = std::max(1.0, static_cast<double>(g.View.PlotHeight) - margin);
        const double r = h / w;
        const double dx = f.xmax - f.xmin, dy = f.ymax - f.ymin;
        if (dx > 0 && dy > 0) {
            if (dy / dx >= r) {
                f.xmax = f.xmin + dy / r;
            } else {
                f.ymax = f.ymin + dx * r;
            }
        }
    }
    return PlotScale::Make(f.xmin, f.xmax, f.ymin, f.ymax, g.View);
}

void DrawCoordinateSystem(const core::AppState& state, DrawTarget& target, const PlotScale& scale,
                          const std::function<void(DrawTarget&, double)>& spectrumBand) {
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
    if (state.Store.XName == QStringLiteral("wave/nm") && spectrumBand) {
        spectrumBand(target, g.Frame.ymin > 0 ? g.Frame.ymin : 0.0);
    }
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
    if (core::IsBoxAxis(g.AxisType)) {
        const QString text = QStringLiteral("(x,y) = (") + xText + QStringLiteral(", ") + yText +
                             QStringLiteral(")");
        const int centre = (s.PixelX(f.xmin) + s.PixelX(f.xmax)) / 2;
        p.setPen(Qt::black);
        DrawTextAt(p, m, centre - m.horizontalAdvance(text) / 2, s.PixelY(f.ymin) + 2 * h, text);
    } else {
        p.setPen(Qt::black);
        const int row = s.PixelY(f.yorigin);
        DrawTextAt(p, m, s.PixelX(f.xmax) - m.horizontalAdvance(xText), row - 2 * h, xText);
        const int active = std::clamp<int>(state.Store.ActiveGraph, 1, core::ColumnCount);
        p.setPen(ToQColor(g.Styles.LineColour[active]));
        DrawTextAt(p, m, s.PixelX(f.xorigin) + m.horizontalAdvance(QStringLiteral("a")),
                   s.PixelY(f.ymax) + h, yText);
    }
    p.restore();
}

}  // namespace velora::graph
