#include "graph/GraphRedraw.h"

#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "graph/CoordinateSystem.h"
#include "graph/SeriesPlot.h"

namespace velora::graph {

PlotScale RedrawGraph(core::AppState& state, DrawTarget& target, QSize area, bool clear,
                      const RedrawExtras& extras) {
    auto& store = state.Store;
    auto& g = state.Graphics;
    g.View.PlotWidth = static_cast<std::uint16_t>(std::clamp(area.width(), 1, 0xFFFF));
    g.View.PlotHeight = static_cast<std::uint16_t>(std::clamp(area.height(), 1, 0xFFFF));
    const std::uint32_t n = store.PointCount;
    if ((clear || n == 0) && !store.PictureFileLoaded()) {
        target.Painter.fillRect(QRect(QPoint(g.View.PlotLeft, g.View.PlotTop), area), Qt::white);
    }
    if (n == 0) {
        g.PlotFirst = 1;
        g.PlotLast = 0;
        store.RangeFirst = 1;
        store.RangeLast = 0;
        if (store.GraphStyle == 5)
            store.GraphStyle = 1;
    }
    g.PlotLast = static_cast<std::uint16_t>(std::min<std::uint32_t>(g.PlotLast, n));

    const PlotScale scale = SetScale(state, target.Scale);
    DrawCoordinateSystem(state, target, scale, extras.SpectrumBand);
    DrawAxisTexts(state, target, scale, store.XLabel, store.YLabel);
    target.Painter.save();
    target.Painter.setRenderHint(QPainter::Antialiasing, !target.Raster);
    for (int k = 1; k <= core::ColumnCount; ++k) {
        if (store.ColumnOn[k])
            PlotColumn(state, target, scale, k, g.PlotFirst, g.PlotLast, store.GraphStyle);
    }
    if (store.ShowSpread) {
        for (int k = 1; k <= core::ColumnCount; ++k) {
            if (store.ColumnOn[k])
                DrawErrorBars(state, target, scale, k, g.PlotFirst, g.PlotLast);
        }
    }
    target.Painter.restore();
    if (g.ModelShown)
        DrawModelCurve(state, target, scale);
    for (const OverlayPainter& overlay : extras.Overlays)
        overlay(state, target, scale);
    core::ShowAxisNames(state);
    return scale;
}

}  // namespace velora::graph
