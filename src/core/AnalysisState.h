#pragma once
// Analysis state that the store's operations reset or shift when points are deleted: the marked
// mouse rectangle with its point interval, the settings and results of the analysis tools
// (regression, integral, searches, tangent, differentiation) and the readout cross. The mouse
// tools, titration and printing read it; the graph's analysis code writes it.

#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

namespace velora::core {

struct MarkedRange {
    bool RectMarked = false;
    std::uint32_t First = 0;  // point interval of the rectangle that is marked now
    std::uint32_t Last = 0;
    std::uint32_t SavedFirst = 0;  // the interval kept when no rectangle is marked
    std::uint32_t SavedLast = 0;
    QRect PixelRect;  // the marked rectangle on the graph picture, in pixels
    // Its world bounds as the picture showed them when it was marked.
    double Left = 0.0, Right = 0.0, Bottom = 0.0, Top = 0.0;
};

inline constexpr int StoredLineLimit = 14;  // regressions and tangents kept for redraws

// RegressionType: " ax + b", " ax" (through the origin), " b" (a constant).
enum RegressionTypeCode : std::int32_t {
    RegressionLine = 0,
    RegressionThroughOrigin = 1,
    RegressionConstant = 2,
};

// IntegralMethod.
enum IntegralMethodCode : std::uint16_t {
    IntegralTrapezoid = 1,
    IntegralSimpsonModel = 2,  // Simpson with the model function's midpoints
    IntegralSimpsonData = 3,   // Simpson on pairs of sample intervals
};

struct StoredRegression {
    double Slope = 0.0;
    double Intercept = 0.0;
    std::uint32_t First = 0;
    std::uint32_t Last = 0;
    std::uint32_t Colour = 0x0000FF;
    bool Secant = true;  // full line, dashed outside First..Last
};

struct StoredTangent {
    double Slope = 0.0;
    double Intercept = 0.0;
    std::uint32_t Colour = 0x0000FF;
};

// The readout cross and the held readout of the status panels.
struct ReadoutState {
    bool ReadoutHeld = false;  // a tool chose the point shown; mouse moves leave the panels
    bool CrossShown = false;
    bool CrossParked = false;  // removed for a moment (active graph change); drawn again after
    double CrossX = 0.0;
    double CrossY = 0.0;
    bool ToneShown = false;  // the sound view's "Tone" is down: x readouts get note names
};

struct AnalysisState {
    std::uint32_t RegressionLastPoint = 0;  // last point index of the latest regression
    bool DifferentiationPossible = false;   // the x values rise strictly
    bool AnalysisButtonsEnabled = true;     // "Diff - ln", "f(t)", "Fit", "Reg", "+/-", ...
    std::int32_t LabelDecimalsX = 0;        // decimals of x readouts (the x display precision)
    std::int32_t LabelDecimalsY = 0;
    std::uint16_t IndicatorChoice = 0;  // pH indicator colouring, 0 off, 1..7
    bool TitrationModelOn = false;

    // Linear regression: the dialog's settings persist for the run of the program.
    std::int32_t RegressionType = RegressionLine;
    bool SecantLine = true;
    std::uint32_t RegressionColour = 0x0000FF;
    std::uint32_t AnalysisFirst = 0;
    std::uint32_t AnalysisLast = 0;
    double RegressionA = 0.0;
    double RegressionB = 0.0;
    double RegressionMeanX = 0.0;
    double RegressionMeanY = 0.0;
    std::array<StoredRegression, StoredLineLimit> StoredRegressions{};
    std::uint16_t RegressionCount = 0;  // made since the last reset; entries kept up to 14
    // The latest regression when the list is full: drawn until the next reset.
    bool LatestRegressionShown = false;
    StoredRegression LatestRegression;
    // A regression line or tangent was drawn since the coordinate system was last drawn.
    bool LineSinceRedraw = false;
    std::vector<std::uint32_t> OutlierPoints;  // marked green until the next reset

    // Stepwise searches.
    std::uint32_t SearchIndex = 0;
    std::int32_t LastExtremumIndex = -1;
    double LastFoundX = 0.0;
    bool ValueIsZero = false;
    std::uint16_t ZeroCount = 0;
    bool ZeroListStarted = false;
    double PreviousZero = 0.0;
    double MeanZeroGap = 0.0;

    // Integral.
    double IntegralFrom = 0.0;
    double IntegralTo = 0.0;
    std::uint16_t IntegralMethod = IntegralTrapezoid;

    // Tangent.
    double TangentStep = 0.0;
    std::uint32_t TangentColour = 0x0000FF;
    std::array<StoredTangent, StoredLineLimit> StoredTangents{};
    std::uint16_t TangentCount = 0;

    // Differentiation.
    std::uint16_t SmoothingWidth = 1;

    ReadoutState Readout;
};

}  // namespace velora::core
