/*
 * Draws point markers and maps line types to pen styles for the graph's series. DrawMarker paints
 * one marker with painter calls. DrawMarkers paints a whole series, writing pixels straight into a
 * 32-bit image where it can. Otherwise it collects whole-pixel lines and rectangles, merges
 * overlapping collinear arms with MergeCollinear, and on vector output with many arms fills the
 * level and upright arms as rectangles through AreasOfStrokes. Sizes are half-lengths in units
 * scaled by target.Scale. IndicatorColour maps a pH to one of three colours or black.
 */
#include "graph/Markers.h"

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <tuple>

namespace velora::graph {

// Any code outside 0..4 gives NoPen, so the line is not drawn.
Qt::PenStyle LinePenStyle(int lineType) {
    switch (lineType) {
        case 0:
            return Qt::SolidLine;
        case 1:
            return Qt::DashLine;
        case 2:
            return Qt::DotLine;
        case 3:
            return Qt::DashDotLine;
        case 4:
            return Qt::DashDotDotLine;
        default:
            return Qt::NoPen;
    }
}

// save and restore hand the painter back to the caller unchanged. Half-lengths are multiplied by
// s: 4 for the plus and cross, 3 for the diamond, 2 for the square and small cross.
void DrawMarker(DrawTarget& target, QPointF c, int type, QColor colour) {
    QPainter& p = target.Painter;
    const double s = target.Scale;
    p.save();
    p.setPen(QPen(colour, target.PenWidth(1), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    auto cross = [&](double h) {
        p.drawLine(QPointF(c.x() - h * s, c.y() - h * s), QPointF(c.x() + h * s, c.y() + h * s));
        p.drawLine(QPointF(c.x() - h * s, c.y() + h * s), QPointF(c.x() + h * s, c.y() - h * s));
    };
    auto plus = [&](double h) {
        p.drawLine(QPointF(c.x() - h * s, c.y()), QPointF(c.x() + h * s, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - h * s), QPointF(c.x(), c.y() + h * s));
    };
    auto square = [&](double h, bool filled) {
        if (filled)
            p.setBrush(colour);
        p.drawRect(QRectF(c.x() - h * s, c.y() - h * s, 2 * h * s, 2 * h * s));
        p.setBrush(Qt::NoBrush);
    };
    switch (type) {
        case 0:
            plus(4);
            break;
        case 1:
            cross(4);
            break;
        case 2: {
            const double h = 3 * s;
            const QPolygonF diamond({QPointF(c.x(), c.y() - h), QPointF(c.x() + h, c.y()),
                                     QPointF(c.x(), c.y() + h), QPointF(c.x() - h, c.y())});
            p.setBrush(colour);
            p.drawPolygon(diamond);
            break;
        }
        case 3:
            square(2, true);
            break;
        case 4:
            cross(2);
            break;
        case 5:
            p.drawPoint(c);
            break;
        // An open square with a plus over it.
        case core::MarkerOff:
            square(2, false);
            plus(4);
            break;
        case core::MarkerEnd:
            // On a raster target the end marker uses an inverting raster op with a one-pixel black
            // pen. Each pixel is inverted, so drawing it a second time restores the picture.
            if (target.Raster) {
                p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
                p.setRenderHint(QPainter::Antialiasing, false);
                p.setPen(QPen(Qt::black, 1));
            }
            square(5, false);
            break;
        default:
            break;
    }
    p.restore();
}

// Joins pieces of level, upright and 45° lines that overlap or touch on the same line. Points and
// other slanted lines pass through unchanged and come first in the output. For example,
// (0,5)-(4,5) and (4,5)-(8,5) become (0,5)-(8,5), but (0,5)-(4,5) and (5,5)-(8,5) stay apart.
std::vector<QLine> MergeCollinear(const std::vector<QLine>& lines) {
    // A piece on its line: the line's direction and place, and the span along it in x (in y for
    // a vertical line).
    enum Direction { Horizontal, Vertical, Falling, Rising };
    struct Piece {
        Direction Along;
        int Place, Low, High;
    };
    std::vector<Piece> pieces;
    std::vector<QLine> out;
    pieces.reserve(lines.size());
    for (const QLine& l : lines) {
        const int dx = l.dx(), dy = l.dy();
        const int x1 = std::min(l.x1(), l.x2()), x2 = std::max(l.x1(), l.x2());
        if (dx == 0 && dy == 0) {
            out.push_back(l);
        } else if (dy == 0) {
            pieces.push_back({Horizontal, l.y1(), x1, x2});
        } else if (dx == 0) {
            pieces.push_back(
                {Vertical, l.x1(), std::min(l.y1(), l.y2()), std::max(l.y1(), l.y2())});
        } else if (std::abs(dx) == std::abs(dy)) {
            // y = x - place going down to the right, y = place - x going up.
            if ((dx > 0) == (dy > 0)) {
                // dx and dy with the same sign keep x - y constant, and x + y is constant
                // otherwise. emit rebuilds y from that constant.
                pieces.push_back({Falling, l.x1() - l.y1(), x1, x2});
            } else {
                pieces.push_back({Rising, l.x1() + l.y1(), x1, x2});
            }
        } else {
            out.push_back(l);
        }
    }
    // Puts pieces on the same line next to each other, in ascending Low, so one forward scan can
    // merge them.
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        return std::tie(a.Along, a.Place, a.Low) < std::tie(b.Along, b.Place, b.Low);
    });
    auto emit = [&out](const Piece& p) {
        switch (p.Along) {
            case Horizontal:
                out.emplace_back(p.Low, p.Place, p.High, p.Place);
                break;
            case Vertical:
                out.emplace_back(p.Place, p.Low, p.Place, p.High);
                break;
            case Falling:
                out.emplace_back(p.Low, p.Low - p.Place, p.High, p.High - p.Place);
                break;
            case Rising:
                out.emplace_back(p.Low, p.Place - p.Low, p.High, p.Place - p.High);
                break;
        }
    };
    // Each run is emitted from low to high x (y for upright lines); the original end order is not
    // kept.
    for (std::size_t i = 0; i < pieces.size();) {
        Piece run = pieces[i];
        std::size_t j = i + 1;
        for (; j < pieces.size() && pieces[j].Along == run.Along && pieces[j].Place == run.Place &&
               pieces[j].Low <= run.High;
             ++j) {
            run.High = std::max(run.High, pieces[j].High);
        }
        emit(run);
        i = j;
    }
    return out;
}

// Turns each level or upright line into the rectangle its square-capped stroke covers. For
// example, (2,5)-(8,5) with width 2 gives x 1, y 4, width 8, height 2.
StrokeAreas AreasOfStrokes(const std::vector<QLine>& lines, double width) {
    StrokeAreas out;
    const double h = width / 2;
    for (const QLine& l : lines) {
        const int x1 = std::min(l.x1(), l.x2()), x2 = std::max(l.x1(), l.x2());
        const int y1 = std::min(l.y1(), l.y2()), y2 = std::max(l.y1(), l.y2());
        // Both spans empty means a point, and neither empty means a slanted line.
        if ((x1 == x2) == (y1 == y2)) {
            out.Lines.push_back(l);  // a point, or a slanted line
        } else {
            out.Rects.emplace_back(x1 - h, y1 - h, x2 - x1 + width, y2 - y1 + width);
        }
    }
    return out;
}

namespace {

// On a printer page or in a PDF file, a series with this many marker arms has its level and
// upright arms filled as rectangles: the same area as their strokes, and the page's compressor
// searches the rectangles more than twice as fast as the pairs of line ends. So many markers
// overlap into a band anyway. Fewer markers stay strokes, which viewers align to the pixels of
// the screen so that a lone marker stays sharp.
constexpr std::size_t kFilledArmsFrom = 1000;

// Markers made of horizontal, vertical and diagonal pixel runs, written straight into the image.
bool PixelMarkers(QImage& image, const std::vector<QPointF>& centres, int type, QColor colour) {
    // Only 32-bit pixel formats are written; false sends the caller to the painter.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied) {
        return false;
    }
    const QRgb rgb = colour.rgba();
    const int w = image.width(), h = image.height();
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    auto put = [&](int x, int y) {
        // Pixels outside the image are skipped, so markers at the border are clipped.
        if (x >= 0 && y >= 0 && x < w && y < h) {
            reinterpret_cast<QRgb*>(bits + y * stride)[x] = rgb;
        }
    };
    for (const QPointF& cf : centres) {
        const int cx = qRound(cf.x()), cy = qRound(cf.y());
        switch (type) {
            case 0:
            case core::MarkerOff:
                // A plus with 9-pixel arms. MarkerOff adds the outline of a 5 × 5 square.
                for (int d = -4; d <= 4; ++d) {
                    put(cx + d, cy);
                    put(cx, cy + d);
                }
                if (type == core::MarkerOff) {
                    for (int d = -2; d <= 2; ++d) {
                        put(cx + d, cy - 2);
                        put(cx + d, cy + 2);
                        put(cx - 2, cy + d);
                        put(cx + 2, cy + d);
                    }
                }
                break;
            case 1:
            case 4: {
                const int r = type == 1 ? 4 : 2;
                for (int d = -r; d <= r; ++d) {
                    put(cx + d, cy + d);
                    put(cx + d, cy - d);
                }
                break;
            }
            case 3:
                // A filled 5 × 5 square.
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx)
                        put(cx + dx, cy + dy);
                }
                break;
            case 5:
                put(cx, cy);
                break;
            default:
                // Unhandled codes, such as the diamond (2), return false at the first centre.
                return false;
        }
    }
    return true;
}

}  // namespace

void DrawMarkers(DrawTarget& target, const std::vector<QPointF>& centres, int type, QColor colour) {
    // No centres or MarkerNone draws nothing.
    if (centres.empty() || type == core::MarkerNone)
        return;
    // Pixels are written directly only when centres map 1:1 to image pixels: scale 1, identity
    // transform and plain SourceOver. The diamond and the end marker always go through the
    // painter.
    if (target.Image && target.Scale == 1.0 &&
        target.Painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
        target.Painter.transform().isIdentity() && type != 2 && type != core::MarkerEnd) {
        // The raster engine paints straight into the image's memory, so pixels written here sit
        // in the same picture between the painter's own calls.
        if (PixelMarkers(*target.Image, centres, type, colour))
            return;
    }
    // End markers go one by one through DrawMarker for its raster op.
    if (type == core::MarkerEnd) {
        for (const QPointF& c : centres)
            DrawMarker(target, c, type, colour);
        return;
    }
    QPainter& p = target.Painter;
    const double s = target.Scale;
    p.save();
    p.setPen(QPen(colour, target.PenWidth(1), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // Whole pixels, as the world-to-pixel transform gives them: integer lines take the
    // rasteriser's fast path.
    std::vector<QLine> lines;
    std::vector<QRectF> rects;
    auto at = [](QPointF c) { return QPoint(qRound(c.x()), qRound(c.y())); };
    auto cross = [&](QPointF cf, double hf) {
        const QPoint c = at(cf);
        // The half-length is rounded to a whole pixel; for example, 4 × 1.3 + 0.5 = 5.7 gives 5.
        const int h = static_cast<int>(hf * s + 0.5);
        lines.emplace_back(c.x() - h, c.y() - h, c.x() + h, c.y() + h);
        lines.emplace_back(c.x() - h, c.y() + h, c.x() + h, c.y() - h);
    };
    auto plus = [&](QPointF cf, double hf) {
        const QPoint c = at(cf);
        const int h = static_cast<int>(hf * s + 0.5);
        lines.emplace_back(c.x() - h, c.y(), c.x() + h, c.y());
        lines.emplace_back(c.x(), c.y() - h, c.x(), c.y() + h);
    };
    auto square = [&](QPointF c, double h) {
        const QPoint pc = at(c);
        // The square keeps its fractional size but centres on the rounded pixel.
        rects.emplace_back(pc.x() - h * s, pc.y() - h * s, 2 * h * s, 2 * h * s);
    };
    switch (type) {
        case 0:
            for (const QPointF& c : centres)
                plus(c, 4);
            break;
        case 1:
            for (const QPointF& c : centres)
                cross(c, 4);
            break;
        case 2: {
            QPainterPath path;
            const double h = 3 * s;
            for (const QPointF& c : centres) {
                // All diamonds go into one path, so one fill draws the whole series.
                path.addPolygon(QPolygonF({QPointF(c.x(), c.y() - h), QPointF(c.x() + h, c.y()),
                                           QPointF(c.x(), c.y() + h), QPointF(c.x() - h, c.y()),
                                           QPointF(c.x(), c.y() - h)}));
            }
            p.setBrush(colour);
            p.drawPath(path);
            break;
        }
        case 3:
            for (const QPointF& c : centres)
                square(c, 2);
            // The brush is set only here, so these squares are filled while MarkerOff's squares
            // stay outlines.
            p.setBrush(colour);
            break;
        case 4:
            for (const QPointF& c : centres)
                cross(c, 2);
            break;
        case 5:
            p.drawPoints(centres.data(), static_cast<int>(centres.size()));
            break;
        case core::MarkerOff:
            for (const QPointF& c : centres) {
                square(c, 2);
                plus(c, 4);
            }
            break;
        default:
            break;
    }
    if (!rects.empty())
        p.drawRects(rects.data(), static_cast<int>(rects.size()));
    if (!lines.empty()) {
        const std::vector<QLine> merged = MergeCollinear(lines);
        const QPen arms = p.pen();
        // The choice counts arms before merging. Raster targets, cosmetic pens or fewer than
        // kFilledArmsFrom arms stroke the merged lines. Otherwise the rectangles are filled with
        // no pen, and only the points and slanted lines left over are stroked.
        if (target.Raster || arms.isCosmetic() || lines.size() < kFilledArmsFrom) {
            p.drawLines(merged.data(), static_cast<int>(merged.size()));
        } else {
            const StrokeAreas areas = AreasOfStrokes(merged, arms.widthF());
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawRects(areas.Rects.data(), static_cast<int>(areas.Rects.size()));
            p.setPen(arms);
            p.setBrush(Qt::NoBrush);
            p.drawLines(areas.Lines.data(), static_cast<int>(areas.Lines.size()));
        }
    }
    p.restore();
}

// Choice 1..7 selects a range. A pH below Low gives Below and above High gives Above, and inside
// the range, bounds included, it is black. For example, choice 1 at pH 5 gives blue and at pH 4
// gives black.
QColor IndicatorColour(int choice, double pH) {
    struct Range {
        double Low, High;
        QColor Below, Above;
    };
    const QColor yellow(Qt::yellow), blue(Qt::blue), red(Qt::red);
    const std::array<Range, 7> ranges = {{{3.0, 4.6, yellow, blue},
                                          {3.2, 4.4, red, yellow},
                                          {4.8, 6.0, red, yellow},
                                          {5.0, 8.0, red, blue},
                                          {6.0, 7.6, yellow, blue},
                                          {6.6, 8.0, yellow, red},
                                          {8.0, 9.6, yellow, blue}}};
    // Any other choice gives an invalid QColor.
    if (choice < 1 || choice > 7)
        return {};
    const Range& r = ranges[static_cast<std::size_t>(choice - 1)];
    if (pH < r.Low)
        return r.Below;
    if (pH > r.High)
        return r.Above;
    return QColor(Qt::black);
}

}  // namespace velora::graph
