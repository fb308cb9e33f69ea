#pragma once
// The pixels the picture mode measures: a read-only view of a 32-bit RGB picture. Tests build
// one from plain RGB bytes; the program hands over the decoded photograph without a copy.

#include <QImage>
#include <cstdint>
#include <vector>

namespace velora::picture {

struct Rgb {
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    int Sum() const { return Red + Green + Blue; }
};

class PixelSource {
  public:
    PixelSource() = default;
    // The picture is converted to Format_RGB32 when it has another format.
    explicit PixelSource(QImage image);
    // rgb holds w * h pixels of three bytes, row after row.
    PixelSource(int w, int h, const std::vector<std::uint8_t>& rgb);

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    bool IsEmpty() const { return m_image.isNull(); }
    // x and y must lie inside the picture; callers clamp their regions first.
    Rgb At(int x, int y) const {
        const QRgb p = reinterpret_cast<const QRgb*>(m_image.constScanLine(y))[x];
        return {qRed(p), qGreen(p), qBlue(p)};
    }
    const QRgb* Row(int y) const { return reinterpret_cast<const QRgb*>(m_image.constScanLine(y)); }
    const QImage& Image() const { return m_image; }

  private:
    QImage m_image;
};

}  // namespace velora::picture
