#pragma once
// The regression tools on the state: the analysis interval, the fit of the active graph with its
// memo lines, the stored line drawn by the analysis overlay, the outliers, the copy into f(t),
// and switching points off and on for the fit.

#include <QString>
#include <cstdint>

#include "graph/LineFit.h"
#include "graph/RegressionText.h"

namespace velora::core {
class AppState;
}

namespace velora::graph {

// The tools' interval: the marked rectangle's points, else the plotted ones.
struct PointInterval {
    std::uint32_t First = 0;
    std::uint32_t Last = 0;
};
PointInterval ToolInterval(core::AppState& state);

// StartRegression's first steps: AnalysisFirst/Last from the interval; false (after the
// message) when it holds fewer than two points.
bool PrepareRegression(core::AppState& state);

// "Start"/"Stop" of the dialogs: an index clamped to the points there are.
std::uint32_t ClampToPoints(const core::AppState& state, long long index);

struct RegressionOutcome {
    LineFit Fit;
    RegressionText Text;
    double C = 0.0;  // derivative mode: the parabola's constant
};

// The fit of the active graph over first..last as it would be shown; nothing is changed.
RegressionOutcome ComputeRegression(const core::AppState& state, std::uint32_t first,
                                    std::uint32_t last, int type);

// FitLine on the state: the fit over AnalysisFirst..AnalysisLast with RegressionType, the
// stored line, memo and message panel, the copy into f(t) when asked, the outliers; the
// picture is redrawn with the line.
void RunRegression(core::AppState& state, bool copyToModel);

// "Regres on/off": false (with the message) when the command is refused outright.
bool PrepareRegressionOnOff(core::AppState& state);
// OK of "Regres on/off": PointOn[start..stop] := on, then the graph is autoscaled.
void SwitchPoints(core::AppState& state, std::uint32_t start, std::uint32_t stop, bool on);

}  // namespace velora::graph
