#include "graph/ToolFigures.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QVarLengthArray>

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

// The pixels of a one-pixel line with flat ends, as the raster painter sets them for a cosmetic
// pen without antialiasing: the ends in 1/64 pixel along the major axis (p) and the other (q),
// one pixel per step of the major axis whose centre lies in the span, placed on the other by a
// 16.16 step. plot(major, minor) gets each pixel.
template <typename Plot>
void StepLine(std::int64_t p1, std::int64_t q1, std::int64_t p2, std::int64_t q2, Plot plot) {
    if (p1 > p2) {
        std::swap(p1, p2);
        std::swap(q1, q2);
    }
    // >> on a negative value floors (C++20), as the pixel grid needs.
    std::int64_t major = (p1 + 32) >> 6;
    const std::int64_t stop = (p2 + 32) >> 6;
    if (major == stop)
        return;
    const std::int64_t step = (q2 - q1) * 65536 / (p2 - p1);
    const std::int64_t round = step > 0 ? 32 : 0;
    std::int64_t minor = q1 * 1024 + (((major * 64) + round - p1) * step >> 6);
    for (; major < stop; ++major, minor += step)
        plot(static_cast<int>(major), static_cast<int>(minor >> 16));
}

// Clips the ends along one axis (u) to [low, high], moving them along the line; false when
// nothing of the line is left.
bool ClipAxis(double& u1, double& v1, double& u2, double& v2, double low, double high) {
    const auto cut = [](double& ua, double& va, double ub, double vb, double edge) {
        va += (vb - va) / (ub - ua) * (edge - ua);
        ua = edge;
    };
    if (u1 < low) {
        if (u2 <= low)
            return false;
        cut(u1, v1, u2, v2, low);
    } else if (u1 > high) {
        if (u2 >= high)
            return false;
        cut(u1, v1, u2, v2, high);
    }
    if (u2 < low)
        cut(u2, v2, u1, v1, low);
    else if (u2 > high)
        cut(u2, v2, u1, v1, high);
    return true;
}

// Clips the ends to the box the painter keeps a line in (one pixel outside the device on the
// top and left, two on the bottom and right), first in x, then in y.
bool ClipToDevice(double& x1, double& y1, double& x2, double& y2, const QRect& device) {
    return ClipAxis(x1, y1, x2, y2, device.left() - 1, device.right() + 2) &&
           ClipAxis(y1, x1, y2, x2, device.top() - 1, device.bottom() + 2);
}

// A one-pixel line in not-xor, on this thread; the strips of the picture it changed, so that a
// diagonal does not repaint its whole box. Each strip is a few rows of the line that no other
// strip shares, which makes them a region as they are, without merging.
QRegion NotXorLine(QImage& picture, const ToolFigure& f, QRgb colour) {
    double x1 = f.A.x();
    double y1 = f.A.y();
    double x2 = f.B.x();
    double y2 = f.B.y();
    if (!ClipToDevice(x1, y1, x2, y2, picture.rect()))
        return {};
    // Truncated to 1/64 pixel as the painter does.
    const auto fixed = [](double v) { return static_cast<std::int64_t>(v * 64.0); };
    const std::int64_t fx1 = fixed(x1);
    const std::int64_t fy1 = fixed(y1);
    const std::int64_t fx2 = fixed(x2);
    const std::int64_t fy2 = fixed(y2);
    const bool steep = std::abs(fy2 - fy1) > std::abs(fx2 - fx1);
    if (!steep && fx1 == fx2)
        return {};
    // A strip ends after this many pixels, at the next change of row.
    constexpr int StripPixels = 16;
    QVarLengthArray<QRect, 128> strips;
    QRect strip;
    int inStrip = 0;
    uchar* const bits = picture.bits();  // detaches once, not per pixel
    const qsizetype stride = picture.bytesPerLine();
    const int width = picture.width();
    const int height = picture.height();
    const auto pixel = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        NotXor(reinterpret_cast<QRgb*>(bits + y * stride)[x], colour);
        if (inStrip >= StripPixels && y != strip.top() && y != strip.bottom()) {
            strips.append(strip);
            inStrip = 0;
        }
        strip = inStrip++ == 0 ? QRect(x, y, 1, 1) : strip.united(QRect(x, y, 1, 1));
    };
    if (steep)
        StepLine(fy1, fx1, fy2, fx2, [&](int y, int x) { pixel(x, y); });
    else
        StepLine(fx1, fy1, fx2, fy2, pixel);
    if (inStrip > 0)
        strips.append(strip);
    // A region's rectangles go from top to bottom.
    if (strips.size() > 1 && strips.front().top() > strips.back().top())
        std::reverse(strips.begin(), strips.end());
    QRegion touched;
    touched.setRects(strips.constData(), static_cast<int>(strips.size()));
    return touched;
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
        if (f.Kind == FigureKind::Line && f.Width <= 1 && Whole32(picture)) {
            // The same for a one-pixel line: a few hundred pixels at most.
            if (f.A != f.B)
                touched += NotXorLine(picture, f, ToQColor(f.Colour).rgb());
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
