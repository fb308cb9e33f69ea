/*
 * Builds the 32-bit RGB picture that the measurements read, either from a decoded image or from
 * three-byte pixels packed row after row.
 */
#include "picture/PixelSource.h"

namespace velora::picture {

PixelSource::PixelSource(QImage image)
    : m_image(image.format() == QImage::Format_RGB32
                  ? std::move(image)
                  : image.convertToFormat(QImage::Format_RGB32)) {}

PixelSource::PixelSource(int w, int h, const std::vector<std::uint8_t>& rgb)
    : m_image(w, h, QImage::Format_RGB32) {
    std::size_t i = 0;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        for (int x = 0; x < w; ++x, i += 3)
            row[x] = i + 2 < rgb.size() ? qRgb(rgb[i], rgb[i + 1], rgb[i + 2]) : qRgb(0, 0, 0);
    }
}

}  // namespace velora::picture
