/*
 * Holds the lamp, element and colour tables behind accessor functions and turns a wavelength into
 * a colour. Index lookups return an empty value when the index is out of range, so nothing reads
 * past a table. WavelengthColour walks the colour points in order, finds the interval that holds
 * the wavelength and interpolates each channel linearly between that interval's two points.
 */
#include "picture/PictureTables.h"

#include <cmath>

namespace velora::picture {

namespace {

// Index 0 of a row is unused so that line i of the calibration is value i, as in the memo.
constexpr LampRows kLamps = {{
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 467.815, 479.991, 508.582, 643.847, 441.563, 515.466, 0, 0},
    {0, 447.148, 501.568, 587.562, 667.815, 471.315, 492.193, 0, 0},
    {0, 435.833, 546.074, 576.96, 579.066, 0, 0, 0, 0},
    {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8},
}};

// Each element list keeps its own length, and kElements carries that length along as a span.
constexpr double kAr[] = {415.86, 420.07, 427.75, 434.81, 696.54};
constexpr double kCd[] = {441.563, 467.815, 479.991, 508.582, 515.466, 643.847};
constexpr double kCs[] = {455.528, 459.317, 583.883, 601.049, 621.31, 672.328};
constexpr double kH[] = {410.17, 434.05, 486.13, 656.28};
constexpr double kHe[] = {388.865, 402.619, 438.793, 447.148, 471.315,
                          492.193, 501.568, 504.774, 587.562, 667.815};
constexpr double kHg[] = {365.02,  404.656, 407.78, 435.833, 491.61,
                          546.074, 576.96,  579.07, 580.38};
constexpr double kK[] = {404.41, 404.72, 508.42, 509.72, 509.92, 511.23, 532.33,
                         533.97, 534.3,  535.96, 578.24, 580.18, 581.22, 583.19};
constexpr double kKr[] = {427.4,  431.78, 431.96, 436.26, 437.61, 445.39,
                          446.37, 450.24, 556.22, 557.03, 587.09};
constexpr double kNa[] = {588.995, 589.592};
constexpr double kNe[] = {540.056, 585.25, 588.19, 594.48, 597.55, 603.0,  607.43, 609.62, 614.31,
                          616.36,  621.73, 626.65, 633.44, 638.3,  640.22, 650.65, 659.9,  667.83};
constexpr double kRb[] = {420.018, 421.553, 780.027, 794.76};
constexpr double kTl[] = {535.046};

// Entry 0 is an empty span, so element number 1 is the first list; ElementLines also refuses 0.
constexpr std::array<std::span<const double>, ElementCount> kElements = {
    std::span<const double>(), kAr, kCd, kCs, kH, kHe, kHg, kK, kKr, kNa, kNe, kRb, kTl};

// The points rise in Nm. WavelengthColour depends on that order to find an interval, and the front
// and back points bound the range that gets any colour.
constexpr std::array<ColourPoint, ColourPointCount> kColours = {{
    {380, 128, 0, 128},
    {420, 128, 0, 255},
    {435, 0, 50, 255},
    {470, 0, 170, 255},
    {530, 128, 255, 0},
    {570, 230, 255, 25},
    {580, 255, 250, 0},
    {600, 255, 204, 0},
    {620, 255, 127, 0},
    {680, 220, 0, 0},
    {750, 220, 0, 0},
}};

// Example: from 0 to 255 at t = 0.5 gives 127.5, which becomes 128, the even neighbour.
int Channel(int from, int to, double t) {
    // nearbyint in the default rounding mode: halves go to the even neighbour.
    return static_cast<int>(std::nearbyint(from + t * (to - from)));
}

}  // namespace

const LampRows& DefaultLampTable() {
    return kLamps;
}

// The meter row and LampUnknown get 0, so neither has an automatic basis.
int AutomaticLineCount(int lamp) {
    switch (lamp) {
        case LampCd:
        case LampHe:
            return 6;
        case LampHg:
            return 4;
        default:
            return 0;
    }
}

double AmplitudeLimit(int lamp) {
    return lamp == LampHg ? 40.0 : 10.0;
}

QString LampName(int lamp) {
    static constexpr const char16_t* kNames[] = {u" --", u"Cd", u"He", u"Hg", u"meter"};
    // An index outside 0..LampCount − 1 gives an empty string rather than indexing past kNames.
    if (lamp < 0 || lamp >= LampCount)
        return {};
    return QString::fromUtf16(kNames[lamp]);
}

std::span<const double> ElementLines(int element) {
    if (element <= 0 || element >= ElementCount)
        return {};
    return kElements[static_cast<std::size_t>(element)];
}

std::span<const ColourPoint> ColourPoints() {
    return kColours;
}

QColor WavelengthColour(double nm) {
    // The negated comparison also sends NaN to black, because every comparison with NaN is false.
    // Exactly 380 or 750 is black as well.
    if (!(nm > kColours.front().Nm && nm < kColours.back().Nm))
        return QColor(0, 0, 0);
    for (std::size_t k = 0; k + 1 < kColours.size(); ++k) {
        const ColourPoint& a = kColours[k];
        const ColourPoint& b = kColours[k + 1];
        // Intervals are half-open at the bottom, (a, b]. For example, 450 nm lies between 435 (0,
        // 50, 255) and 470 (0, 170, 255): t = 15/35 ≈ 0.43, so green is 50 + 0.43·120 ≈ 101.4,
        // which rounds to 101.
        if (nm > a.Nm && nm <= b.Nm) {
            const double t = (nm - a.Nm) / (b.Nm - a.Nm);
            return QColor(Channel(a.Red, b.Red, t), Channel(a.Green, b.Green, t),
                          Channel(a.Blue, b.Blue, t));
        }
    }
    return QColor(0, 0, 0);
}

}  // namespace velora::picture
