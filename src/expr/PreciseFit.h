#pragma once
// "Præcis fit": least squares over the residuals f(t_i) - y_i that the fit's error E sums, by
// Levenberg-Marquardt (MINPACK's method as Eigen ports it, expr/LeastSquares.h) with analytic
// derivatives, and the parameters' standard uncertainties u_k = s * sqrt([(J^T J)^-1]_kk) taken
// from a QR factor of the final Jacobian J, never from an inverted J^T J.

#include <QString>
#include <array>
#include <span>

#include "core/FormulaLines.h"

namespace velora::core {
class AppState;
}

namespace velora::expr {

enum class PreciseStatus {
    Converged,
    IterationLimit,
    NotDetermined,  // J is rank-deficient at the end: Undetermined names the parameters
    Refused,        // nothing was fitted: Message says why
};

struct PreciseFitResult {
    PreciseStatus Status = PreciseStatus::Refused;
    QString Message;                 // with Refused, in Danish
    std::array<double, 4> Values{};  // a1..a4; those that do not take part as given
    std::array<double, 4> U{};       // standard uncertainties; infinite where undetermined
    std::array<bool, 4> TakesPart{};
    std::array<bool, 4> Undetermined{};
    double E = 0.0;  // residual sum of squares
    int Df = 0;      // n - p
    double S = 0.0;  // sqrt(E / df)
    int Iterations = 0;
};

struct PreciseFitInput {
    QString Formula;
    core::FormulaLines Lines;  // a5.. and the columns as the formula sees them
    std::span<const double> T, Y;
    std::array<double, 4> Start{};
    std::array<bool, 4> TakesPart{};
    int EvaluationLimitPerParameter = 400;  // MINPACK's 100 is too few for the hard starts
};

PreciseFitResult FitPrecisely(const PreciseFitInput& input);

// The fit over the points the error E sums (the active graph, RangeFirst..RangeLast, f at XRaw)
// from the state's parameter values. Changes nothing in the state.
PreciseFitResult FitStatePrecisely(const core::AppState& state,
                                   const std::array<bool, 4>& takesPart);

}  // namespace velora::expr
