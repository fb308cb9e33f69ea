#pragma once
// Choosing the world frame of the graph: autoscale to the data (with room for axes and labels
// and limits rounded to a tidy tick layout), one axis at a time, back to the run's start frame,
// dynamic autoscale during a run, and the fixed frames the instruments start with.

#include <QFont>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/Codes.h"
#include "core/GraphState.h"

namespace velora::core {
class AppState;
}

namespace velora::graph {

// Text sizes in pixels that decide how much room the labels need.
struct TextMeasure {
    double LineHeight = 13.0;                     // height of the text "t"
    double LabelWidth = 30.0;                     // width of the text "12.22"
    std::function<double(const QString&)> Width;  // width of any label
    static TextMeasure ForFont(const QFont& font);
};

// A rounded axis: limits, the origin the ticks start from, and the tick unit.
struct RoundedAxis {
    double Min = 0, Max = 1, Origin = 0, Unit = 1;
    bool operator==(const RoundedAxis&) const = default;
};

// RoundAxis: limits outside lo..hi on the grid of the range's second decimal; Origin = Min + Unit.
RoundedAxis RoundAxis(double lo, double hi);
struct RoundedUnit {
    double Unit = 1;
    int Exponent = 0;  // the decimal exponent of the unit before rounding
};
// RoundUnit: the unit's mantissa becomes 2, 4, 5 or 10 (nearest mantissa, ties to even).
RoundedUnit RoundUnit(double unit);
// RoundOrigin: the origin moves up onto a multiple of the unit; the first axis with mantissa 2
// goes one more unit up so that its first label is not crowded against the left end.
double RoundOrigin(double origin, const RoundedUnit& unit, bool firstAxis);
// The three steps in a row, as autoscale uses them (before any move of the origin to 0).
RoundedAxis RoundAxisChain(double lo, double hi, bool firstAxis);

// Two values that differ by less than this are one value. Relative for small magnitudes so that
// data in A or m with a whole range below 1e-6 is still a range.
bool SameValue(double lo, double hi);

// Which axes Autoscale rounds.
enum ScaleAxes : int { ScaleFirstAxis = 1, ScaleSecondAxis = 2, ScaleBothAxes = 3 };

struct AutoscaleRequest {
    std::uint32_t First = 1;
    std::uint32_t Last = 0;
    int Mode = core::GraphStylePoints;  // GraphStyleRunLine also leaves room for the rest of a run
    int Which = ScaleBothAxes;
};

struct AutoscaleResult {
    bool Refused = false;
    bool TooWide = false;  // refused because the data's span leaves the double range
    QString Message;       // the refusal's text
    core::AxisFrame Frame;
    std::uint16_t PlotFirst = 1;
    std::uint16_t PlotLast = 0;
};

// The point interval inside the marked rectangle, borders included; {last, first} when none.
std::pair<std::uint32_t, std::uint32_t> MarkedPointRange(const core::AppState& state,
                                                         std::uint32_t first, std::uint32_t last);

// The new frame for the request, or a refusal; changes nothing. Not for held axes. Data whose
// span leaves the double range (values near ±1.7e308) is refused: the frame is always finite.
AutoscaleResult ComputeAutoscale(const core::AppState& state, const AutoscaleRequest& request,
                                 const TextMeasure& text);

// Autoscale: applies ComputeAutoscale and redraws; a refusal sets OperationFailed, erases the
// marked rectangle and tells the user. Does nothing while HoldAxes is set.
void Autoscale(core::AppState& state, const AutoscaleRequest& request);

// "Auto" and "&Autoscale": axis labels rebuilt, RangeFirst 1, HoldAxes off, both axes.
void AutoscaleAll(core::AppState& state);

// "X " (ScaleFirstAxis) and "Y " (ScaleSecondAxis).
void ScaleOneAxis(core::AppState& state, int which);

// "Reset XY": the frame the run started with.
void ResetAxes(core::AppState& state);

// Dynamic autoscale after point n of a run: rescales when the box is checked and the point (or
// a second channel value) has left the frame. True when it rescaled.
bool DynamicAutoscale(core::AppState& state, std::uint32_t n,
                      std::optional<double> secondChannel = std::nullopt);

// The fixed frames 1..20 that instruments and measurement dialogs start with.
inline constexpr int PresetFrameCount = 20;
const core::AxisFrame& PresetFrame(int number);

}  // namespace velora::graph
