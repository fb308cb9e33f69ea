#pragma once
// Pictures of lamp spectra made by the tests: bright lines on a dark band, each at the pixel a
// known calibration gives its wavelength, slanted by a known tilt. Line k lies at column
// (nm - b) / a + (row - baseRow) * tilt, with a narrow Gaussian profile.

#include <QColor>
#include <QImage>
#include <cmath>
#include <span>

namespace velora::test {

struct LampPictureLayout {
    int Width = 1100;
    int Height = 60;
    int BandTop = 10;  // rows BandTop..BandBottom hold the lines
    int BandBottom = 50;
    int BaseRow = 30;
    double A = 0.25;  // nm per pixel
    double B = 420.0;
    double Tilt = 0.1;  // one pixel to the right every ten rows down
    int Background = 6;
    double Sigma = 0.9;
    int Peak = 240;  // brightest channel value at a line's centre
};

inline double LinePixel(const LampPictureLayout& s, double nm) {
    return (nm - s.B) / s.A;
}

inline QImage MakeLampPicture(const LampPictureLayout& s, std::span<const double> lines) {
    QImage image(s.Width, s.Height, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 0));
    for (int y = s.BandTop; y <= s.BandBottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < s.Width; ++x) {
            double v = s.Background;
            for (double nm : lines) {
                const double c = LinePixel(s, nm) + (y - s.BaseRow) * s.Tilt;
                const double d = (x - c) / s.Sigma;
                v += s.Peak * std::exp(-0.5 * d * d);
            }
            const int g = std::min(255, static_cast<int>(std::lround(v)));
            row[x] = qRgb(g, g, g);
        }
    }
    return image;
}

}  // namespace velora::test
