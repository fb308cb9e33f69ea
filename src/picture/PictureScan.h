#pragma once
// Summing a region of the picture column by column into a spectrum, straightening slanted lines
// with the tilt measured on a marked line.

#include <QString>
#include <optional>
#include <vector>

#include "picture/PixelRegion.h"
#include "picture/PixelSource.h"

namespace velora::picture {

// The store holds 4396 points; a wider region cannot be scanned.
inline constexpr int ScanWidthLimit = 4397;
// A pixel of a row counts for the centre only from this brightness (r + g + b) on, and a row
// counts for the tilt only when its brightest pixel reaches it.
inline constexpr int TiltBrightness = 21;

// The slope dx/dy of the bright line in the region: a least-squares line through the weighted
// centre of each row. 0 when fewer than two rows show a line.
double EstimateTilt(const PixelSource& pixels, PixelRegion region);

struct ScanColumns {
    // Entry k (0-based here) is pixel column X1 + 1 + k.
    std::vector<double> Pixel, Sum, Red, Green, Blue;
    int Rows = 0;  // rows summed; with two or more the columns are means
    int Count() const { return static_cast<int>(Pixel.size()); }
};

enum class ScanKind { Basis, Spectrum };

// The region's columns; a spectrum scan takes each row's pixels shifted by round((row -
// baseRow) * tilt), so a slanted line adds up in one column; a basis scan never shifts.
// nullopt when the region is ScanWidthLimit or more pixels wide.
std::optional<ScanColumns> ScanRegion(const PixelSource& pixels, PixelRegion region, ScanKind kind,
                                      int baseRow, double tilt);

QString ScanTooWideText();  // "Spektret er for stort!\n\rProceduren afbrydes"

// Round half to even, the rounding every pixel position of the mode uses.
long RoundEven(double v);

}  // namespace velora::picture
