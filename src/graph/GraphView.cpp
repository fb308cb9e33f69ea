/*
 * Draws the graph into the window's picture and tells the window which part of it changed. Redraw
 * rebuilds the whole picture through RedrawGraph and keeps the scale it used, so that later
 * PaintOver and DrawNewPoint calls place their figures with that same scale. Frame notices are
 * shown only after the painter on the picture has ended. DrawGraphTo sends the same drawing to a
 * painter the caller holds and does not store its scale. Each method that paints on the picture
 * returns early when no picture is set or the picture is null.
 */
#include "graph/GraphView.h"

#include "core/AppState.h"
#include "graph/CoordinateSystem.h"
#include "graph/FramePreparation.h"
#include "graph/Readout.h"
#include "graph/Scaling.h"
#include "graph/SeriesPlot.h"

namespace velora::graph {

void GraphView::SetPicture(QImage* picture, std::function<void(QRect)> changed) {
    m_picture = picture;
    m_changed = std::move(changed);
}

void GraphView::Changed(QRect area) {
    if (m_changed)
        m_changed(area);
}

void GraphView::Redraw() {
    if (!m_picture || m_picture->isNull())
        return;
    QPainter painter(m_picture);
    DrawTarget target{painter, true, 1.0, m_picture};
    const Redrawn redrawn = RedrawGraph(m_state, target, m_picture->size(), true, m_extras);
    // This scale stays in use until the next Redraw; PaintOver and DrawNewPoint draw with it and
    // do not compute a new one.
    m_scale = redrawn.Scale;
    // The painter must end before ShowFrameNotices runs, because the notices are to be shown only
    // while no painter is open on the picture.
    painter.end();
    // The picture was rebuilt: no cross is on it, and no line drawn since.
    m_state.Analysis.Readout.CrossShown = false;
    m_state.Analysis.Readout.CrossParked = false;
    m_state.Analysis.LineSinceRedraw = false;
    // An empty rectangle tells the window that all of the picture changed.
    Changed({});
    ShowFrameNotices(m_state, redrawn.Notices);
}

void GraphView::PaintOver(const OverlayPainter& paint) {
    if (!m_picture || m_picture->isNull())
        return;
    QPainter painter(m_picture);
    DrawTarget target{painter, true, 1.0, m_picture};
    paint(m_state, target, m_scale);
    painter.end();
    Changed({});
}

void GraphView::AutoscaleSavedRangeAndRedraw() {
    // Held axes and refusals leave the frame as it is, but the data changed: draw it anyway.
    const auto& store = m_state.Store;
    Autoscale(m_state, {store.RangeFirst, store.RangeLast, store.GraphStyle, ScaleBothAxes});
    if (m_state.Graphics.HoldAxes || store.OperationFailed)
        Redraw();
}

void GraphView::WipeGraphArea() {
    if (!m_picture || m_picture->isNull())
        return;
    m_picture->fill(Qt::white);
    Changed({});
}

void GraphView::DrawEmptyCoordinateSystem() {
    Redraw();
}

bool GraphView::DrawGraphTo(QPainter& painter) {
    if (!m_picture)
        return false;
    // A target marked as not raster makes RedrawGraph clip the data to the plot and antialias it.
    // m_scale is not updated here, so the picture keeps the scale of its own last Redraw.
    DrawTarget target{painter, false, 1.0};
    ShowFrameNotices(m_state,
                     RedrawGraph(m_state, target, m_picture->size(), true, m_extras).Notices);
    return true;
}

void GraphView::DrawNewPoint(std::uint32_t n, bool rolling) {
    if (!m_picture || m_picture->isNull())
        return;
    QPainter painter(m_picture);
    DrawTarget target{painter, true, 1.0, m_picture};
    const QRect touched = graph::DrawNewPoint(m_state, target, m_scale, n, rolling);
    painter.end();
    ShowPointReadout(m_state, n);
    // Reporting an empty rectangle would mean the whole picture changed, so nothing is reported
    // when the new point touched no pixels.
    if (!touched.isEmpty())
        Changed(touched);
}

}  // namespace velora::graph
