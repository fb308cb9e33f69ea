/*
 * Builds the clipboard bitmap. The graph picture is converted to 32-bit RGB and the title is
 * painted onto it in black at its place. The result is then cut to the marked rectangle when that
 * rectangle overlaps the picture.
 */
#include "core/GraphClipboard.h"

#include <QFontMetrics>
#include <QPainter>

namespace velora::core {

void PaintTitle(QPainter& painter, const TitleText& title) {
    painter.save();
    painter.setFont(title.Font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(title.Font);
    // drawText places text on its baseline, so adding the ascent puts the top of the text at
    // TopLeft.
    painter.drawText(title.TopLeft + QPoint(0, metrics.ascent()), title.Text);
    painter.restore();
}

QImage ClipboardPicture(const QImage& picture, const TitleText& title,
                        std::optional<QRect> marked) {
    QImage image = picture.convertToFormat(QImage::Format_RGB32);
    {
        // The block ends the painter before the image is cropped or returned.
        QPainter painter(&image);
        PaintTitle(painter, title);
    }
    if (marked) {
        // Normalizing handles a rectangle dragged right to left; a rectangle wholly outside the
        // picture gives an empty area, and then the whole picture is returned.
        const QRect area = marked->normalized().intersected(image.rect());
        if (!area.isEmpty())
            return image.copy(area);
    }
    return image;
}

}  // namespace velora::core
