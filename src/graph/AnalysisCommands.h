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

// Where a search that finds nothing between the cursor and the end of the interval stops. The
// command line walks the interval once; a press in the window goes on from the start of the
// interval, so that it finds the one there is, wherever the cursor stood.
enum class SearchEnd { StopAtEnd, GoOnFromStart };

// "0 ": the next zero (in the mathematics mode the combined stepping that also finds double
// zeros, which always stops at the end). The zero found, if any; "Intet nulpunkt fundet" in
// the message panel and the memo when there is none.
std::optional<double> NextZero(core::AppState& state, SearchEnd end = SearchEnd::StopAtEnd);
// "Max" / "Min": the next maximum or minimum, reported when it is a real one, and "Intet
// maksimum fundet" (or minimum) when the search ended without one.
std::optional<ExtremumFound> NextExtremum(core::AppState& state, ExtremumKind kind,
                                          SearchEnd end = SearchEnd::StopAtEnd);

// The tangent dialog's starting values.
struct TangentStart {
    double T = 0.0;
    double Dt = 0.0;
};
TangentStart StartOfTangent(core::AppState& state);
// The tangent is taken on the model function f(t) while its curve is shown (and in the
// mathematics mode, whose points are f); otherwise on the active graph, read between its points.
bool TangentOnModel(const core::AppState& state);
// Draws the tangent at t with the step dt (slope from t - dt and t + dt), stores it and writes
// its lines.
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
