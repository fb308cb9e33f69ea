#pragma once
// The graph as the rest of the program sees it: redraws into the main window's picture, draws
// again onto other targets (the vector copy), draws single new points during a run, and keeps
// the list of overlay painters that the analysis tools add.

#include <QImage>
#include <functional>

#include "graph/GraphRedraw.h"

namespace velora::graph {

class GraphView final {
  public:
    explicit GraphView(core::AppState& state) : m_state(state) {}
    GraphView(const GraphView&) = delete;
    GraphView& operator=(const GraphView&) = delete;

    // The picture to draw on (owned by the window) and what to call after drawing on it, with
    // the area that changed (an empty rectangle: all of it).
    void SetPicture(QImage* picture, std::function<void(QRect)> changed);
    void AddOverlay(OverlayPainter overlay) { m_extras.Overlays.push_back(std::move(overlay)); }
    void SetSpectrumBand(std::function<void(DrawTarget&, const PlotScale&, double)> band) {
        m_extras.SpectrumBand = std::move(band);
    }
    const PlotScale& Scale() const { return m_scale; }
    // The overlays, for drawing the same graph on another target (a printer page).
    const RedrawExtras& Extras() const { return m_extras; }
    // Paints over the picture with the scale of the last redraw (not-xor figures of the tools).
    void PaintOver(const OverlayPainter& paint);

    void Redraw();
    void AutoscaleSavedRangeAndRedraw();
    void WipeGraphArea();
    void DrawEmptyCoordinateSystem();
    bool DrawGraphTo(QPainter& painter);
    void DrawNewPoint(std::uint32_t n, bool rolling);

  private:
    void Changed(QRect area);
    core::AppState& m_state;
    QImage* m_picture = nullptr;
    std::function<void(QRect)> m_changed;
    RedrawExtras m_extras;
    PlotScale m_scale;
};

}  // namespace velora::graph
