#include "graph/ToolFigures.h"

#include <algorithm>
#include <optional>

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

QPen LinePen(const QColor& colour, int width) {
    QPen pen(colour);
    pen.setWidth(width <= 1 ? 0 : width);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

bool Whole32(const QImage& image) {
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
           image.format() == QImage::Format_ARGB32_Premultiplied;
}

// Not-xor of one pixel with the pen colour, as the painter's raster operation does it.
inline void NotXor(QRgb& pixel, QRgb colour) {
    pixel = (~(colour ^ pixel) & 0x00FFFFFFu) | (pixel & 0xFF000000u);
}

void NotXorRect(QImage& picture, const QRect& r, QRgb colour) {
    const QRect clipped = r & picture.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            NotXor(row[x], colour);
    }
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
        painter.setPen(LinePen(colour, f.Width));
        painter.drawLine(f.A, f.B);
    }
    painter.restore();
}

QRegion DrawToolFigures(QImage& picture, const FigureList& figures) {
    if (figures.Count == 0 || picture.isNull())
        return {};
    QRegion touched;
    std::optional<QPainter> painter;
    for (const ToolFigure& f : figures) {
        if (f.Kind == FigureKind::Rectangle && Whole32(picture)) {
            // Written here on this thread: the painter would hand the long edges to worker
            // threads and wait for them, which costs a drag more than the pixels do.
            const QRgb colour = ToQColor(f.Colour).rgb();
            const QRegion outline = Outline(f);
            for (const QRect& r : outline)
                NotXorRect(picture, r, colour);
            touched += outline;
            continue;
        }
        if (!painter)
            painter.emplace(&picture);
        DrawToolFigure(*painter, f, true);
        touched += Bounds(f);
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
