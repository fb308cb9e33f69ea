#pragma once
// Analysis state that the store's operations reset or shift when points are deleted: the marked
// mouse rectangle with its point interval, and the few flags of the analysis tools.

#include <QRect>
#include <cstdint>

namespace velora::core {

struct MarkedRange {
    bool RectMarked = false;
    std::uint32_t First = 0;  // point interval of the rectangle that is marked now
    std::uint32_t Last = 0;
    std::uint32_t SavedFirst = 0;  // the interval kept when no rectangle is marked
    std::uint32_t SavedLast = 0;
    QRect PixelRect;  // the marked rectangle on the graph picture, in pixels
};

struct AnalysisState {
    std::uint32_t RegressionLastPoint = 0;  // last point index of the latest regression
    bool DifferentiationPossible = false;   // the x values rise strictly
    bool AnalysisButtonsEnabled = true;     // "Diff - ln", "f(t)", "Fit", "Reg", "+/-", ...
    std::int32_t LabelDecimalsX = 0;        // decimals of x readouts (the x display precision)
    std::int32_t LabelDecimalsY = 0;
    std::uint16_t IndicatorChoice = 0;  // pH indicator colouring, 0 off, 1..7
    bool TitrationModelOn = false;
};

}  // namespace velora::core
