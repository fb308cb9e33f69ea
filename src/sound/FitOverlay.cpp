/*
 * Makes an overlay that draws the sound view's fit curves in red whenever a spectrum is shown.
 * Each curve is drawn as a polyline through its points. When a curve has only two points or would
 * span fewer than 50 pixels, it is drawn instead as a vertical line from 0 up to its highest
 * point. The view is captured by reference.
 */
#include "sound/FitOverlay.h"

#include <QPainterPath>

#include "core/AppState.h"
#include "graph/PlotScale.h"
#include "sound/SoundView.h"

namespace velora::sound {

namespace {

constexpr double kNarrowestShape = 50.0;  // pixels

void DrawCurve(const std::vector<std::pair<double, double>>& curve, graph::DrawTarget& target,
               const graph::PlotScale& scale) {
    if (curve.empty())
        return;
    QPainter& p = target.Painter;
    // The pixel width depends on the current zoom, so the same curve can switch between a shape
    // and a line.
    const double width = scale.PixelXf(curve.back().first) - scale.PixelXf(curve.front().first);
    if (curve.size() == 2 || width < kNarrowestShape) {
        // The fitted frequency is the x of the curve's highest point.
        auto top = curve.front();
        // The strict > keeps the earlier point on ties.
        for (const auto& point : curve)
            top = point.second > top.second ? point : top;
        p.drawLine(QPointF(scale.PixelXf(top.first), scale.PixelYf(0.0)),
                   QPointF(scale.PixelXf(top.first), scale.PixelYf(top.second)));
        return;
    }
    QPainterPath path(
        QPointF(scale.PixelXf(curve.front().first), scale.PixelYf(curve.front().second)));
    for (const auto& [x, y] : curve)
        path.lineTo(scale.PixelXf(x), scale.PixelYf(y));
    p.drawPath(path);
}

}  // namespace

graph::OverlayPainter FitCurveOverlay(const SoundView& view) {
    return [&view](const core::AppState& state, graph::DrawTarget& target,
                   const graph::PlotScale& scale) {
        // Nothing is drawn over a plain signal or before any fit exists.
        if (state.Store.SpectrumShown == 0 || view.FitCurves().empty())
            return;
        QPainter& p = target.Painter;
        p.save();
        p.setPen(QPen(Qt::red, target.PenWidth(1.0)));
        // No brush, so a closed-looking path is never filled.
        p.setBrush(Qt::NoBrush);
        for (const auto& curve : view.FitCurves())
            DrawCurve(curve, target, scale);
        p.restore();
    };
}

}  // namespace velora::sound
