#pragma once
// The analysis tools on the state: integral, mean value, the stepwise searches for zeros and
// extrema, the tangent, the checks before "Diff - ln", and the reset of the tools' state at every
// autoscale and analysis-state reset. Results go to the memo and the message panel; found points
// get the readout cross and the held readout.

#include <QString>
#include <optional>

#include "expr/EvalResult.h"
#include "graph/Integral.h"
#include "graph/StepSearch.h"

namespace velora::core {
class AppState;
}

namespace velora::graph {

// Integrate's first steps: the limits from the rectangle or the plotted points; false (after
// the message) when there is nothing to integrate.
bool PrepareIntegral(core::AppState& state);
// The computation with IntegralFrom/To and IntegralMethod, its memo line and message.
IntegralResult RunIntegral(core::AppState& state);

// "Middel": μ = Σx·y/Σy over the interval, or the message that it cannot be computed.
std::optional<double> MeanValue(core::AppState& state);

// "0 ": the next zero (in the mathematics mode the combined stepping that also finds double
// zeros). The zero found, if any.
std::optional<double> NextZero(core::AppState& state);
// "Max" / "Min": the next maximum or minimum, reported when it is a real one.
std::optional<ExtremumFound> NextExtremum(core::AppState& state, ExtremumKind kind);

// The tangent dialog's starting values.
struct TangentStart {
    double T = 0.0;
    double Dt = 0.0;
};
TangentStart StartOfTangent(core::AppState& state);
// Draws the tangent of f(t) at t with the step dt, stores it and writes its lines.
void DrawTangent(core::AppState& state, double t, double dt);

// "Diff - ln" may open its dialog: false (after the message) while measuring or without points.
bool PrepareDiffLn(core::AppState& state);

// A number field of the analysis dialogs read as an expression ("2*pi"): its value, or the
// error with its position for the caret.
expr::EvalResult EvaluateField(core::AppState& state, const QString& text);

// Forget regressions, tangents and outliers; the searches start again (the slot
// AnalysisHooks().ResetAnalysisTools).
void ResetAnalysisTools(core::AppState& state);

}  // namespace velora::graph
