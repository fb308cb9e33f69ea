#include "graph/TitrationOverlay.h"

#include <QFontMetrics>

#include "core/AppState.h"
#include "core/NumberText.h"
#include "graph/Colours.h"
#include "graph/TitrationLines.h"

namespace velora::graph {

namespace {

void SetGreenPen(DrawTarget& target, Qt::PenStyle style) {
    QPen pen(ToQColor(core::ColourGreen));
    pen.setWidthF(target.PenWidth(1.0));
    pen.setStyle(style);
    target.Painter.setPen(pen);
}

// A label whose horizontal centre is at x and whose top is at y (pixels).
void CentredLabel(QPainter& p, double x, double top, const QString& text) {
    const QFontMetrics m = p.fontMetrics();
    p.drawText(QPointF(x - m.horizontalAdvance(text) / 2.0, top + m.ascent()), text);
}

void DrawPkLines(const core::AppState& state, DrawTarget& target, const PlotScale& scale) {
    QPainter& p = target.Painter;
    const double textHeight = p.fontMetrics().height();
    const bool derivative = state.Store.AxisTransform == core::TransformDerivative;
    SetGreenPen(target, Qt::DashDotLine);
    for (const PkSegment& s : PkSegments(state.Titration, state.Graphics.Frame, derivative,
                                         state.Config.DecimalSeparator)) {
        const QPointF a(scale.PixelXf(s.X1), scale.PixelYf(s.Y1));
        const QPointF b(scale.PixelXf(s.X2), scale.PixelYf(s.Y2));
        p.drawLine(a, b);
        if (s.Vertical)
            CentredLabel(p, a.x(), a.y() - 1.2 * textHeight, s.Label);
        else
            p.drawText(QPointF(a.x() + 2.0, a.y() - textHeight + p.fontMetrics().ascent()),
                       s.Label);
    }
}

void DrawEquivalencePoints(const core::AppState& state, DrawTarget& target,
                           const PlotScale& scale) {
    const auto& t = state.Titration;
    const std::uint16_t transform = state.Store.AxisTransform;
    if (transform != 0 && transform != core::TransformDerivative)
        return;
    const auto& frame = state.Graphics.Frame;
    const double base = core::IsBoxAxis(state.Graphics.AxisType) ? scale.ymin : frame.yorigin;
    QPainter& p = target.Painter;
    const double textHeight = p.fontMetrics().height();
    SetGreenPen(target, Qt::SolidLine);
    const int count = std::min<int>(t.EqCount, core::EquivalenceLimit);
    for (int j = 1; j <= count; ++j) {
        const double x = scale.PixelXf(t.EqVolume[j]);
        if (transform == 0) {
            p.drawLine(QPointF(x, scale.PixelYf(base)), QPointF(x, scale.PixelYf(t.EqPH[j])));
        } else {
            const double from = t.EqDirection > 0 ? base : scale.ymin;
            p.drawLine(QPointF(x, scale.PixelYf(from)), QPointF(x, scale.PixelYf(scale.ymax)));
        }
        const QString label = core::FixedText(t.EqVolume[j], state.Analysis.LabelDecimalsX,
                                              state.Config.DecimalSeparator);
        CentredLabel(p, x, scale.PixelYf(base) - 1.5 * textHeight, label);
    }
}

}  // namespace

void DrawTitrationOverlay(const core::AppState& state, DrawTarget& target, const PlotScale& scale) {
    const auto& t = state.Titration;
    if (!t.ShowPk && t.EqCount == 0)
        return;
    QPainter& p = target.Painter;
    p.save();
    p.setFont(state.Graphics.Font);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (t.ShowPk)
        DrawPkLines(state, target, scale);
    if (t.EqCount > 0)
        DrawEquivalencePoints(state, target, scale);
    p.restore();
}

}  // namespace velora::graph
