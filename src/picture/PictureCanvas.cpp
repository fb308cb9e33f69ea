/*
 * Draws the calibration overlays onto a copy of the photo, shrunk by a zoom of 1 to 3. The painter
 * is scaled by 1/zoom, so the band, the found lines, the manual marks and the scale are all drawn
 * in full-resolution pixel coordinates. Pen widths are multiplied by zoom so that they keep their
 * width after shrinking. ScaleRowsFor chooses the rows the scale is drawn between.
 */
#include "picture/PictureCanvas.h"

#include <QPainter>
#include <algorithm>

#include "picture/PictureScan.h"

namespace velora::picture {

namespace {

void DrawBand(QPainter& p, const PictureCalibration& c, int width) {
    // Both band edges run across the whole width of the photo.
    p.drawLine(QPointF(0, c.Band.Y1), QPointF(width - 1, c.Band.Y1));
    p.drawLine(QPointF(0, c.Band.Y2), QPointF(width - 1, c.Band.Y2));
}

// Each found line: a stroke down from the band's top and one up from its bottom, a quarter of
// the band each, so the line itself stays visible between them.
void DrawFoundLines(QPainter& p, const PictureCalibration& c) {
    // Example: a band from 100 to 180 gives 20-pixel strokes, 100..120 and 180..160, leaving
    // 120..160 clear.
    const double quarter = (c.Band.Y2 - c.Band.Y1) / 4.0;
    // The positions are indexed from 1, and the count is capped at MaxLines.
    for (int i = 1; i <= std::min(c.FoundLineCount, MaxLines); ++i) {
        const double x = c.FoundLines[static_cast<std::size_t>(i)];
        p.drawLine(QPointF(x, c.Band.Y1), QPointF(x, c.Band.Y1 + quarter));
        p.drawLine(QPointF(x, c.Band.Y2), QPointF(x, c.Band.Y2 - quarter));
    }
}

void DrawManualMarks(QPainter& p, const PictureCalibration& c) {
    const double top = c.Band.Y1;
    for (int i = 1; i <= std::min(c.ManualMarkCount, MaxLines); ++i) {
        const double x =
            static_cast<double>(RoundEven(c.ManualMarks[static_cast<std::size_t>(i)].Centre));
        // Each mark is an arrow at its rounded centre: the head sits 11 px below the band top, the
        // arms start at 16 px and the shaft runs to 30 px.
        const QPointF head(x, top + 11);
        p.drawLine(QPointF(x - 5, top + 16), head);
        p.drawLine(head, QPointF(x + 5, top + 16));
        p.drawLine(head, QPointF(x, top + 30));
    }
}

}  // namespace

QImage ComposePicture(const PictureSession& session, int zoom) {
    const QImage& photo = session.Pixels.Image();
    if (photo.isNull())
        return {};
    zoom = std::clamp(zoom, 1, 3);
    // QImage::copy gives a separate image, so painting never touches the session's photo. The
    // sizes use integer division: 1001 px at zoom 3 becomes 333, and never less than 1.
    QImage shown = zoom == 1 ? photo.copy()
                             : photo.scaled(std::max(1, photo.width() / zoom),
                                            std::max(1, photo.height() / zoom),
                                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const PictureCalibration& c = session.Calib;
    QPainter p(&shown);
    p.scale(1.0 / zoom, 1.0 / zoom);
    const int w = photo.width();
    if (c.BandShown) {
        p.setPen(QPen(BandColour, zoom));
        DrawBand(p, c, w);
    }
    if (c.LinesShown && c.FoundLineCount > 0) {
        // The found lines are one pen unit wider than the band so they stand out against it.
        p.setPen(QPen(BandColour, zoom + 1));
        DrawFoundLines(p, c);
    }
    if (c.ManualMarkCount > 0) {
        p.setPen(QPen(MarkColour, zoom));
        DrawManualMarks(p, c);
    }
    if (c.ScaleShown) {
        p.setPen(QPen(BandColour, zoom));
        const auto segments = ScaleSegments(c.AsCalibration(), c.ScaleRows.Y1, c.ScaleRows.Y2, w);
        p.drawLines(segments.data(), static_cast<int>(segments.size()));
    }
    return shown;
}

PixelRegion ScaleRowsFor(const PictureSession& session, std::optional<PixelRegion> marked) {
    const PictureCalibration& c = session.Calib;
    // Marked rows take precedence, then the shown band; otherwise 150 rows from the middle are
    // used, for example 300..450 in a picture 600 high.
    if (marked)
        return {0, 0, marked->Y1, marked->Y2};
    if (c.BandShown)
        return {0, 0, c.Band.Y1, c.Band.Y2};
    const int middle = session.Pixels.Height() / 2;
    return {0, 0, middle, middle + 150};
}

}  // namespace velora::picture
