/*
 * Computes the weighted mean and spread of a counting histogram, and draws a Poisson curve and
 * deviation marks over it. HistogramStatistics feeds both the overlay painter and the memo lines.
 * The painter draws nothing unless the store has the counting graph style, has points and gives
 * valid statistics.
 */
#include "simulations/PoissonOverlay.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/AppState.h"
#include "core/NumberText.h"
#include "graph/Colours.h"
#include "simulations/CountingState.h"

namespace velora::simulations {

CountStatistics HistogramStatistics(const core::AppState& state, std::uint32_t first,
                                    std::uint32_t last) {
    const auto& store = state.Store;
    CountStatistics s;
    // The range is clamped to bins 1..LastCountBin, and weights that are not positive or not
    // finite are skipped. Example: two draws of 9 and two of 11 give Total 4 and Mean 10.
    first = std::max<std::uint32_t>(first, 1);
    last = std::min<std::uint32_t>(last, LastCountBin);
    double sum = 0.0;
    for (std::uint32_t i = first; i <= last; ++i) {
        const double w = store.YData[1][i];
        if (!(w > 0) || !std::isfinite(w))
            continue;
        s.Total += w;
        sum += w * store.XData[i];
    }
    // With no draws Mean and Spread stay 0 and Valid stays false.
    if (!(s.Total > 0))
        return s;
    s.Mean = sum / s.Total;
    double squares = 0.0;
    for (std::uint32_t i = first; i <= last; ++i) {
        const double w = store.YData[1][i];
        if (w > 0 && std::isfinite(w))
            squares += w * (store.XData[i] - s.Mean) * (store.XData[i] - s.Mean);
    }
    // Divides by Total, not Total − 1: the example above gives sqrt((2·1 + 2·1) / 4) = 1.
    s.Spread = std::sqrt(squares / s.Total);
    s.Valid = true;
    return s;
}

// A negative k, or a mean that is not positive (NaN included), gives 0, except k 0 with mean 0,
// which gives 1. Example: k 10 with mean 10 gives 10^10 e^−10 / 10! ≈ 0.125.
double PoissonProbability(double k, double mean) {
    if (k < 0 || !(mean > 0))
        return k == 0 && mean == 0 ? 1.0 : 0.0;
    return std::exp(k * std::log(mean) - mean - std::lgamma(k + 1.0));
}

QStringList StatisticsMemoLines(const core::AppState& state, const CountStatistics& s) {
    const QChar d = state.Config.DecimalSeparator;
    return {QStringLiteral("Middelværdi ") + core::FixedText(s.Mean, 2, d),
            QStringLiteral("Spredning   ") + core::FixedText(s.Spread, 2, d)};
}

QString SimulatedDrawLine(const core::AppState& state) {
    return QStringLiteral("Simuleret binomialfordeling: 100 forsøg, p = ") +
           core::FixedText(0.1, 1, state.Config.DecimalSeparator) +
           QStringLiteral(" (middelværdi 10, spredning 3)");
}

void DrawPoissonOverlay(const core::AppState& state, graph::DrawTarget& target,
                        const graph::PlotScale& scale) {
    const auto& store = state.Store;
    if (store.GraphStyle != core::GraphStyleCounting || store.PointCount == 0)
        return;
    const CountStatistics s = HistogramStatistics(state, store.RangeFirst, store.RangeLast);
    if (!s.Valid)
        return;
    const auto& frame = state.Graphics.Frame;
    QPainter& p = target.Painter;
    // save and restore keep the pens and the render hint set here out of the rest of the drawing.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, !target.Raster);
    // The curve over whole counts from the frame's left edge to its right.
    QPolygonF curve;
    // The curve starts at the first whole count at or right of the frame's left edge, never below
    // 0. It covers at most LastCountBin + 1 counts, and each value is scaled by Total so it
    // compares with the bin heights.
    const double from = std::max(0.0, std::ceil(frame.xmin));
    const double to = std::min(frame.xmax, from + LastCountBin);
    for (double k = from; k <= to; k += 1.0)
        curve << QPointF(scale.PixelXf(k), scale.PixelYf(s.Total * PoissonProbability(k, s.Mean)));
    p.setPen(QPen(graph::ToQColor(core::ColourBlue), target.PenWidth(1)));
    if (curve.size() > 1)
        p.drawPolyline(curve);
    // Marks at the mean and ± 1, 2, 3 standard deviations, standing on the first axis.
    p.setPen(QPen(graph::ToQColor(core::ColourGreen), target.PenWidth(2)));
    // The marks stand on the y origin. The mark at the mean (j 0) is twice as tall as the others,
    // and each reaches h above the axis and h/2 below it.
    const double base = scale.PixelYf(frame.yorigin);
    const double height = target.Px(12);
    for (int j = -3; j <= 3; ++j) {
        const double x = scale.PixelXf(s.Mean + j * s.Spread);
        const double h = j == 0 ? 2 * height : height;
        p.drawLine(QPointF(x, base - h), QPointF(x, base + h / 2));
    }
    p.restore();
}

}  // namespace velora::simulations
