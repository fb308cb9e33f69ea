#pragma once
// The automatic basis for the cadmium, helium and mercury lamps: the lamp's table lines are
// found in the summed brightness of the calibration scan and refined on the picture. The
// thresholds and windows are described in docs/picture-line-search.md.

#include <QString>
#include <vector>

#include "picture/CalibrationFit.h"
#include "picture/PictureScan.h"
#include "picture/PictureTables.h"

namespace velora::picture {

struct LineSearchResult {
    bool Ok = false;
    std::vector<CalibrationLine> Lines;  // line i of the lamp row at index i - 1
    QString Message;                     // the warning when not ok
    QString MemoLines;                   // ranges of a window that left the scan
};

// A peak counts from a seventh of the way from the darkest to the brightest column.
inline constexpr double PeakFraction = 1.0 / 7.0;
// Peaks closer than this (pixels) are one peak: the stronger stays.
inline constexpr int PeakSeparation = 3;
// The strongest peaks that take part in the matching.
inline constexpr int PeakCandidates = 16;
// A predicted line has a peak when one lies this close (pixels).
inline constexpr double MatchTolerance = 3.0;
// Fewer pixels per nanometre than this cannot resolve a lamp's lines.
inline constexpr double SmallestDispersion = 0.2;
// Half the window (pixels) in which a line is refined around its prediction.
inline constexpr int RefineHalfWidth = 2;

LineSearchResult FindLampLines(const PixelSource& pixels, PixelRegion scanned,
                               const ScanColumns& scan, int lamp, const LampRow& table);

}  // namespace velora::picture
