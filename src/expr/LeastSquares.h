#pragma once
// Levenberg-Marquardt for a least squares problem with an analytic Jacobian: MINPACK's lmder,
// step for step as Eigen's port computes it (the same pivoted factorisation, the same parameter
// search, the same tests), but working on the problem's own buffers: the residuals and the
// Jacobian stay where the problem wrote them, and only the factorisation (expr/PivotedQr.h,
// which gives Q^T r and the column norms from its own passes) takes a copy of them. Where the
// port cuts the Gauss-Newton step's columns at a threshold relative to the largest column, the
// rank here, as in MINPACK, leaves out only columns that depend on the others, so a parameter
// whose column is merely small in its units (an amplitude of 1e16 beside a rate of 0.3) still
// moves.

#include <Eigen/Dense>

namespace velora::expr {

class LeastSquaresProblem {
  public:
    virtual ~LeastSquaresProblem() = default;
    // The residuals at the trial point x (kept by the problem until the next trial).
    virtual const Eigen::VectorXd& Try(const Eigen::VectorXd& x) = 0;
    // The trial point becomes the current point.
    virtual void Accept() = 0;
    // The residuals and the Jacobian at the current point.
    virtual const Eigen::VectorXd& Residuals() = 0;
    virtual const Eigen::MatrixXd& Jacobian() = 0;
};

struct LeastSquaresSettings {
    double Ftol = 0.0;  // relative reduction of the sum of squares
    double Xtol = 0.0;  // relative change of x
    double Gtol = 0.0;  // cosine between the residuals and the Jacobian's columns
    int MaxEvaluations = 400;
    double Factor = 100.0;  // the first step bound, times the scaled size of x
};

struct LeastSquaresOutcome {
    bool EvaluationLimit = false;  // stopped by MaxEvaluations, not by a tolerance
    int Evaluations = 0;
    int Jacobians = 0;
};

// From the problem's current point, whose residuals must be available; x is that point on entry
// and the last accepted point on return.
LeastSquaresOutcome MinimizeLeastSquares(LeastSquaresProblem& problem, Eigen::VectorXd& x,
                                         const LeastSquaresSettings& settings);

}  // namespace velora::expr
