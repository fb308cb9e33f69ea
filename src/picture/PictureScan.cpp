/*
 * Measures the slope of a bright line and sums a region into per-column values of red, green, blue
 * and their total. EstimateTilt fits a least-squares line through the brightness-weighted centre
 * column of each bright row. ScanRegion uses that slope and a base row to shift each row's pixels
 * before summing, so a slanted line adds up in one column. Both functions clamp the region to the
 * picture first and read only the pixels strictly inside its corners.
 */
#include "picture/PictureScan.h"

#include <cmath>

namespace velora::picture {

// std::lrint rounds in the current floating-point mode, which by default sends halves to the even
// neighbour: 2.5 gives 2, 3.5 gives 4, -0.5 gives 0.
long RoundEven(double v) {
    return std::lrint(v);
}

QString ScanTooWideText() {
    return QStringLiteral("Spektret er for stort!\n\rProceduren afbrydes");
}

double EstimateTilt(const PixelSource& pixels, PixelRegion region) {
    region = ClampRegion(region, pixels.Width(), pixels.Height());
    double n = 0, sr = 0, sc = 0, srr = 0, src = 0;
    for (int r = region.Y1 + 1; r < region.Y2; ++r) {
        const QRgb* row = pixels.Row(r);
        int largest = 0;
        double sum = 0, moment = 0;
        for (int x = region.X1 + 1; x < region.X2; ++x) {
            const int s = qRed(row[x]) + qGreen(row[x]) + qBlue(row[x]);
            largest = std::max(largest, s);
            if (s >= TiltBrightness) {
                sum += s;
                moment += static_cast<double>(x) * s;
            }
        }
        if (largest < TiltBrightness)
            continue;
        // This is the row's brightness-weighted mean column: s = 30 at x = 10 and s = 90 at x = 14
        // give (300 + 1260) / 120 = 13. A row that passed the check above has a nonzero sum, and
        // the guard keeps the division defined.
        const double c = moment / (sum == 0 ? 1.0 : sum);
        n += 1;
        sr += r;
        sc += c;
        srr += static_cast<double>(r) * r;
        src += r * c;
    }
    // One row alone gives no slope (and a zero denominator): the line is taken as upright.
    const double denominator = n * srr - sr * sr;
    if (n < 2 || denominator <= 0)
        return 0.0;
    // This is the least-squares slope of centre column against row. Rows 10 and 12 with centres
    // 100 and 101 give (2·2212 − 22·201) / (2·244 − 22²) = 2 / 4 = 0.5.
    return (n * src - sr * sc) / denominator;
}

std::optional<ScanColumns> ScanRegion(const PixelSource& pixels, PixelRegion region, ScanKind kind,
                                      int baseRow, double tilt) {
    region = ClampRegion(region, pixels.Width(), pixels.Height());
    // A region whose clamped corners lie ScanWidthLimit or more columns apart is refused before
    // anything is allocated.
    if (region.X2 - region.X1 >= ScanWidthLimit)
        return std::nullopt;
    ScanColumns out;
    const int count = region.Columns();
    out.Pixel.resize(static_cast<std::size_t>(count));
    out.Sum.assign(static_cast<std::size_t>(count), 0.0);
    out.Red.assign(static_cast<std::size_t>(count), 0.0);
    out.Green.assign(static_cast<std::size_t>(count), 0.0);
    out.Blue.assign(static_cast<std::size_t>(count), 0.0);
    for (int k = 0; k < count; ++k)
        out.Pixel[static_cast<std::size_t>(k)] = region.X1 + 1 + k;
    // Integer sums per row block: exact, and the doubles are touched once per column.
    std::vector<long long> red(static_cast<std::size_t>(count)), green(red), blue(red);
    for (int r = region.Y1 + 1; r < region.Y2; ++r) {
        // The shift is measured from baseRow. With tilt 0.5 and baseRow 100, row 103 gives 1.5,
        // which rounds to 2, so it reads two columns to the right. Rows above baseRow shift left.
        const long shift = kind == ScanKind::Spectrum ? RoundEven((r - baseRow) * tilt) : 0;
        const QRgb* row = pixels.Row(r);
        for (int k = 0; k < count; ++k) {
            const long x = region.X1 + 1 + k;
            const long shifted = x + shift;
            // A shifted column that falls outside the region's inner columns reads the unshifted
            // pixel instead, so every read stays inside the clamped region.
            const QRgb p = row[shifted > region.X1 && shifted < region.X2 ? shifted : x];
            red[static_cast<std::size_t>(k)] += qRed(p);
            green[static_cast<std::size_t>(k)] += qGreen(p);
            blue[static_cast<std::size_t>(k)] += qBlue(p);
        }
    }
    out.Rows = region.Rows();
    // With one row, or none, the plain sum is kept. With zero rows every column stays 0.
    const double divisor = out.Rows >= 2 ? out.Rows : 1.0;
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
        out.Red[k] = static_cast<double>(red[k]) / divisor;
        out.Green[k] = static_cast<double>(green[k]) / divisor;
        out.Blue[k] = static_cast<double>(blue[k]) / divisor;
        out.Sum[k] = static_cast<double>(red[k] + green[k] + blue[k]) / divisor;
    }
    return out;
}

}  // namespace velora::picture
