#include "graph/GraphRedraw.h"

#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "core/Codes.h"
#include "graph/CoordinateSystem.h"
#include "graph/FramePreparation.h"
#include "graph/SeriesPlot.h"

namespace velora::graph {

namespace {

Redrawn PrepareRedraw(core::AppState& state, QSize area, double targetScale) {
    auto& store = state.Store;
    auto& g = state.Graphics;
    g.View.PlotWidth = static_cast<std::uint16_t>(std::clamp(area.width(), 1, 0xFFFF));
    g.View.PlotHeight = static_cast<std::uint16_t>(std::clamp(area.height(), 1, 0xFFFF));
    const std::uint32_t n = store.PointCount;
    if (n == 0) {
        g.PlotFirst = 1;
        g.PlotLast = 0;
        store.RangeFirst = 1;
        store.RangeLast = 0;
        if (store.GraphStyle == core::GraphStyleBlocks)
            store.GraphStyle = core::GraphStylePoints;
    }
    g.PlotLast = static_cast<std::uint16_t>(std::min<std::uint32_t>(g.PlotLast, n));
    const PlotScale scale = SetScale(state, targetScale);
    FramePreparation frame = PrepareFrame(state, scale);
    ApplyFramePreparation(state, frame);
    return {scale, std::move(frame.Notices)};
}

void PaintGraph(const core::AppState& state, DrawTarget& target, const PlotScale& scale, QSize area,
                bool clear, const RedrawExtras& extras) {
    const auto& store = state.Store;
    const auto& g = state.Graphics;
    // A photograph on the graph area stays behind what is drawn on it; once its spectrum is
    // shown as a graph (" Graf"), the graph is drawn clean like any other.
    const bool photoBehind = store.PictureFileLoaded() && state.Shell.PictureShown;
    if ((clear || store.PointCount == 0) && !photoBehind) {
        target.Painter.fillRect(QRect(QPoint(g.View.PlotLeft, g.View.PlotTop), area), Qt::white);
    }
    DrawCoordinateSystem(state, target, scale, extras.SpectrumBand);
    DrawAxisTexts(state, target, scale, store.XLabel, store.YLabel);
    // The data and what lies over it stay inside the plot, as the screen picture's edge keeps
    // them; on paper the axes' numbers may reach into the page's margin.
    QPainter& p = target.Painter;
    p.save();
    if (!target.Raster)
        p.setClipRect(QRect(QPoint(g.View.PlotLeft, g.View.PlotTop), area), Qt::IntersectClip);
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
    // The model curve lies over the data, thin and in its own colour, so that a good fit can be
    // compared with the points it passes through.
    if (g.ModelShown)
        DrawModelCurve(state, target, scale);
    for (const OverlayPainter& overlay : extras.Overlays)
        overlay(state, target, scale);
    p.restore();
}

}  // namespace

Redrawn RedrawGraph(core::AppState& state, DrawTarget& target, QSize area, bool clear,
                    const RedrawExtras& extras) {
    Redrawn redrawn = PrepareRedraw(state, area, target.Scale);
    PaintGraph(state, target, redrawn.Scale, area, clear, extras);
    core::ShowAxisNames(state);
    return redrawn;
}

}  // namespace velora::graph
