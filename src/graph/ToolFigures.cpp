#include "graph/ToolFigures.h"

#include <algorithm>

#include <QImage>
#include <QPainter>
#include <QRegion>

#include "core/AppState.h"
#include "graph/Colours.h"

namespace velora::graph {

namespace {

// The outline of a rectangle as a set of pixels, each once: rows and columns of a degenerate
// rectangle would otherwise be drawn twice, and not-xor would remove them again.
QRegion Outline(const ToolFigure& f) {
    const int before = (f.Width - 1) / 2;
    const int after = f.Width - 1 - before;
    const QRect outer(QPoint(f.A.x() - before, f.A.y() - before),
                      QPoint(f.B.x() + after, f.B.y() + after));
    const QRect inner(QPoint(f.A.x() + after + 1, f.A.y() + after + 1),
                      QPoint(f.B.x() - before - 1, f.B.y() - before - 1));
    QRegion region(outer);
    if (inner.isValid())
        region -= QRegion(inner);
    return region;
}

QRect Bounds(const ToolFigure& f) {
    const int m = f.Width + 1;
    return QRect(f.A, f.B).normalized().adjusted(-m, -m, m, m);
}

}  // namespace

void DrawToolFigure(QPainter& painter, const ToolFigure& f, bool raster) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (raster)
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    const QColor colour = ToQColor(f.Colour);
    if (f.Kind == FigureKind::Rectangle) {
        for (const QRect& r : Outline(f))
            painter.fillRect(r, colour);
    } else if (f.A != f.B) {
        // A line without length draws nothing, so removing it cannot leave a dot behind.
        QPen pen(colour);
        pen.setWidth(f.Width <= 1 ? 0 : f.Width);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(f.A, f.B);
    }
    painter.restore();
}

QRect DrawToolFigures(QImage& picture, const FigureList& figures) {
    if (figures.Count == 0 || picture.isNull())
        return {};
    QPainter painter(&picture);
    QRect touched;
    for (const ToolFigure& f : figures) {
        DrawToolFigure(painter, f, true);
        touched |= Bounds(f);
    }
    return touched;
}

FigureList FiguresAtZoom(const FigureList& figures, int zoom) {
    if (zoom <= 1)
        return figures;
    FigureList shown;
    for (ToolFigure f : figures) {
        f.A /= zoom;
        f.B /= zoom;
        f.Width = std::max(1, f.Width / zoom);
        shown.Add(f);
    }
    return shown;
}

void DrawMouseToolOverlay(const core::AppState& state, DrawTarget& target, const PlotScale& scale) {
    const auto& tools = state.Tools;
    const std::uint32_t colour = state.Graphics.ToolColour;
    const int width = std::max<int>(tools.PictureZoom, 1);
    const int count = std::min<int>(tools.LineCount, core::StraightLineLimit);
    for (int k = 0; k < count; ++k) {
        const core::StoredLine& l = tools.StoredLines[static_cast<std::size_t>(k)];
        const QPoint a(scale.PixelX(l.X1), scale.PixelY(l.Y1));
        const QPoint b(scale.PixelX(l.X2), scale.PixelY(l.Y2));
        DrawToolFigure(target.Painter, ToolFigure::Line(a, b, width, colour), target.Raster);
    }
    if (!state.Marked.RectMarked)
        return;
    // The picture has the very pixels the mouse marked; a copy or a page places the rectangle
    // by its world bounds.
    const auto& m = state.Marked;
    const ToolFigure rect =
        target.Raster && target.Scale == 1.0
            ? MarkedFigure(tools, m, colour)
            : ToolFigure::Rect(QPoint(scale.PixelX(m.Left), scale.PixelY(m.Top)),
                               QPoint(scale.PixelX(m.Right), scale.PixelY(m.Bottom)),
                               target.Px(width), colour);
    DrawToolFigure(target.Painter, rect, target.Raster);
}

}  // namespace velora::graph
