#pragma once
// JPEG files made by the tests and benchmarks with libjpeg itself (quality 100, no chroma
// subsampling by default), so a loaded picture can be compared with the one written.

#include <QByteArray>
#include <QImage>

namespace velora::test {

enum class JpegColours { Rgb, Grey, Cmyk };

struct JpegOptions {
    int Quality = 100;
    bool Subsample = false;  // 4:2:0 chroma, as cameras write it
    JpegColours Colours = JpegColours::Rgb;
};

// The picture's pixels (grey: the green channel; CMYK: the inverted RGB and K 0).
QByteArray EncodeJpeg(const QImage& image, const JpegOptions& options = {});

}  // namespace velora::test
