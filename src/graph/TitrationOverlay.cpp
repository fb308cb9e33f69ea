/*
 * Draws the titration marks over a graph: the model's pK lines with their labels, then the
 * equivalence points found last with their volume labels. DrawTitrationMarks draws the two in that
 * order, so the boxes of the pK volume labels are already collected when each equivalence label
 * looks for a free place. Each equivalence label it places is added to those boxes for the next
 * one.
 */
#include "graph/TitrationOverlay.h"

#include <QFontMetrics>
#include <QRectF>
#include <vector>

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

// The box a label whose horizontal centre is at x and whose top is at y (pixels) takes.
QRectF CentredBox(const QFontMetrics& m, double x, double top, const QString& text) {
    // The box is one font height tall and as wide as the text's advance, so placement tests need
    // no drawing.
    const double width = m.horizontalAdvance(text);
    return {x - width / 2.0, top, width, static_cast<double>(m.height())};
}

QRectF CentredLabel(QPainter& p, double x, double top, const QString& text) {
    const QRectF box = CentredBox(p.fontMetrics(), x, top, text);
    // The baseline sits one ascent below top, so the text's top edge lands on top and matches the
    // box returned.
    p.drawText(QPointF(box.left(), top + p.fontMetrics().ascent()), text);
    return box;
}

// Adds the boxes of the volume labels to labels: the equivalence points' labels keep clear of
// them.
void DrawPkLines(const core::AppState& state, DrawTarget& target, const PlotScale& scale,
                 std::vector<QRectF>& labels) {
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
            labels.push_back(CentredLabel(p, a.x(), a.y() - 1.2 * textHeight, s.Label));
        else
            p.drawText(QPointF(a.x() + 2.0, a.y() - textHeight + p.fontMetrics().ascent()),
                       s.Label);
    }
}

void DrawEquivalencePoints(const core::AppState& state, DrawTarget& target, const PlotScale& scale,
                           std::vector<QRectF>& labels) {
    const auto& t = state.Titration;
    const std::uint16_t transform = state.Store.AxisTransform;
    if (transform != 0 && transform != core::TransformDerivative)
        return;
    const auto& frame = state.Graphics.Frame;
    // On a box axis the lines start at the plot's bottom edge rather than at the frame's y origin.
    const double base = core::IsBoxAxis(state.Graphics.AxisType) ? scale.ymin : frame.yorigin;
    QPainter& p = target.Painter;
    const double textHeight = p.fontMetrics().height();
    SetGreenPen(target, Qt::SolidLine);
    // Places are read from index 1; the clamp keeps a larger EqCount from reading past
    // EquivalenceLimit.
    const int count = std::min<int>(t.EqCount, core::EquivalenceLimit);
    for (int j = 1; j <= count; ++j) {
        const double x = scale.PixelXf(t.EqVolume[j]);
        if (transform == 0) {
            p.drawLine(QPointF(x, scale.PixelYf(base)), QPointF(x, scale.PixelYf(t.EqPH[j])));
        } else {
            // On the derivative each line runs to the top edge, starting at base only when
            // EqDirection is positive and at the bottom edge otherwise.
            const double from = t.EqDirection > 0 ? base : scale.ymin;
            p.drawLine(QPointF(x, scale.PixelYf(from)), QPointF(x, scale.PixelYf(scale.ymax)));
        }
        const QString label = core::FixedText(t.EqVolume[j], state.Analysis.LabelDecimalsX,
                                              state.Config.DecimalSeparator);
        // Where a pK line's label (or another point's) stands at nearly the same volume, this
        // one goes a line higher rather than over it.
        double top = scale.PixelYf(base) - 1.5 * textHeight;
        for (bool moved = true; moved;) {
            moved = false;
            for (const QRectF& other : labels) {
                if (CentredBox(p.fontMetrics(), x, top, label).intersects(other)) {
                    top = other.top() - textHeight;  // always upwards, so this ends
                    moved = true;
                }
            }
        }
        // Pushing the placed box lets later points avoid this label too.
        labels.push_back(CentredLabel(p, x, top, label));
    }
}

}  // namespace

void DrawTitrationOverlay(const core::AppState& state, DrawTarget& target, const PlotScale& scale) {
    DrawTitrationMarks(state, target, scale);
}

std::vector<QRectF> DrawTitrationMarks(const core::AppState& state, DrawTarget& target,
                                       const PlotScale& scale) {
    const auto& t = state.Titration;
    std::vector<QRectF> labels;
    if (!t.ShowPk && t.EqCount == 0)
        return labels;
    QPainter& p = target.Painter;
    // save and restore keep the font, pen and composition mode set here from reaching the caller's
    // later drawing.
    p.save();
    p.setFont(state.Graphics.Font);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (t.ShowPk)
        DrawPkLines(state, target, scale, labels);
    if (t.EqCount > 0)
        DrawEquivalencePoints(state, target, scale, labels);
    p.restore();
    return labels;
}

}  // namespace velora::graph
