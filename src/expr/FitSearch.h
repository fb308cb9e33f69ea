#pragma once
// The fit window's logic: opening and closing it, the spin buttons that move one parameter by
// its step, and "auto", the halving search that lowers the squared deviation parameter by
// parameter.

#include <QString>
#include <array>

namespace velora::core {
class AppState;
}

namespace velora::expr {

inline constexpr int FitPasses = 5;
inline constexpr int FitHalvings = 10;

// Which of a1..a4 the fit may move: those the formula mentions.
std::array<bool, 4> FitParameters(const QString& formula);

// The window opens only with points on the graph. Steps that are 0 become a tenth of their
// parameter; the status bar shows "f(t) = " and the formula.
bool OpenFit(core::AppState& state);

// Closing: the formula lines take the parameter values and the parameter texts become those
// values, written in full, so that the model dialog shows what the fit found.
void CloseFit(core::AppState& state);

// A parameter or step as its box shows it: 4 decimals with the configured decimal character.
QString FitBoxText(const core::AppState& state, double v);

enum class SpinOutcome { Computed, StepTooSmall, NotInFormula, Failed };

// A spin button of parameter k (direction -1 or +1): a_k moves by D_k, then the step check
// ("stepværdi k for lille", "ak indgår ikke i f(t)") or ComputeTrial(k).
SpinOutcome SpinParameter(core::AppState& state, int k, int direction);

// A value the user typed into parameter k's box and left: the curve follows it as after an
// arrow, when the formula uses a_k. False when f could not be computed (ComputeTrial told why).
bool AcceptTypedParameter(core::AppState& state, int k);

struct FitReport {
    bool Ok = false;  // false when f could not be computed at the final values
    double E = 0.0;   // ErrorSum at the reported parameters
};

// The search of "auto" without telling anyone: FitPasses passes; in each, every parameter that
// takes part gets FitHalvings halvings of its step. A trial is kept when it lowers the error of
// the parameters kept so far; a trial that cannot be computed is not kept. Ends with the curve
// at the final values (ComputeTrial), whose error it reports.
FitReport RunAutoSearch(core::AppState& state, const std::array<bool, 4>& takesPart);

// "auto": RunAutoSearch, then the error with 5 decimals as a new memo line.
FitReport AutoFit(core::AppState& state, const std::array<bool, 4>& takesPart);

// The error as "auto" writes it.
QString FitErrorText(const core::AppState& state, double e);

}  // namespace velora::expr
