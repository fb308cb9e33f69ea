#include "expr/LeastSquares.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <unsupported/Eigen/LevenbergMarquardt>

#include "expr/PivotedQr.h"

namespace velora::expr {

LeastSquaresOutcome MinimizeLeastSquares(LeastSquaresProblem& problem, Eigen::VectorXd& x,
                                         const LeastSquaresSettings& settings) {
    using std::abs;
    using std::sqrt;
    constexpr double epsilon = std::numeric_limits<double>::epsilon();
    const Eigen::Index n = x.size();
    LeastSquaresOutcome out;
    out.Evaluations = 1;  // the current point's
    double fnorm = SafeNorm(problem.Residuals());
    const Eigen::Index m = problem.Residuals().size();
    if (n <= 0 || m < n || settings.MaxEvaluations <= 0)
        return out;

    PivotedQr factor;
    Eigen::VectorXd diag(n), qtf(n), wa1(n), wa2(n), wa3(n);
    double par = 0.0, delta = 0.0;
    int iteration = 1;
    for (;;) {
        // The Jacobian at the current point and its factorisation.
        const Eigen::MatrixXd& jac = problem.Jacobian();
        ++out.Jacobians;
        factor.Compute(jac, problem.Residuals());
        wa2 = factor.ColumnNorms();
        const Eigen::MatrixXd& rfactor = factor.matrixR();

        // On the first iteration the scaling follows the columns' norms, and the step bound
        // the scaled size of x.
        double xnorm = 0.0;
        if (iteration == 1) {
            for (Eigen::Index j = 0; j < n; ++j)
                diag[j] = wa2[j] == 0.0 ? 1.0 : wa2[j];
            xnorm = diag.cwiseProduct(x).stableNorm();
            delta = settings.Factor * xnorm;
            if (delta == 0.0)
                delta = settings.Factor;
        }

        qtf = factor.QtR();

        // The norm of the scaled gradient.
        double gnorm = 0.0;
        if (fnorm != 0.0) {
            for (Eigen::Index j = 0; j < n; ++j) {
                const auto p = factor.colsPermutation().indices()[j];
                if (wa2[p] != 0.0) {
                    gnorm = std::max(
                        gnorm,
                        abs(rfactor.col(j).head(j + 1).dot(qtf.head(j + 1) / fnorm) / wa2[p]));
                }
            }
        }
        if (gnorm <= settings.Gtol)
            return out;
        diag = diag.cwiseMax(wa2);

        // As in MINPACK, the factor of the step bound keeps its value from the last trial where
        // the reduction is not a number.
        double temp = 0.0;
        double ratio = 0.0;
        do {
            Eigen::internal::lmpar2(factor, diag, qtf, delta, par, wa1);
            wa1 = -wa1;
            wa2 = x + wa1;
            const double pnorm = diag.cwiseProduct(wa1).stableNorm();
            if (iteration == 1)
                delta = std::min(delta, pnorm);

            const double fnorm1 = SafeNorm(problem.Try(wa2));
            ++out.Evaluations;

            // The actual and the predicted reduction, scaled, and the directional derivative.
            double actred = -1.0;
            if (0.1 * fnorm1 < fnorm)
                actred = 1.0 - Eigen::numext::abs2(fnorm1 / fnorm);
            // R is n x n: the rows of the factor below it are 0 and add nothing to the norm.
            wa3 =
                rfactor.triangularView<Eigen::Upper>() * (factor.colsPermutation().inverse() * wa1);
            const double temp1 = Eigen::numext::abs2(wa3.stableNorm() / fnorm);
            const double temp2 = Eigen::numext::abs2(sqrt(par) * pnorm / fnorm);
            const double prered = temp1 + temp2 / 0.5;
            const double dirder = -(temp1 + temp2);
            ratio = prered != 0.0 ? actred / prered : 0.0;

            // The step bound.
            if (ratio <= 0.25) {
                if (actred >= 0.0)
                    temp = 0.5;
                if (actred < 0.0)
                    temp = 0.5 * dirder / (dirder + 0.5 * actred);
                if (0.1 * fnorm1 >= fnorm || temp < 0.1)
                    temp = 0.1;
                delta = temp * std::min(delta, pnorm / 0.1);
                par /= temp;
            } else if (!(par != 0.0 && ratio < 0.75)) {
                delta = pnorm / 0.5;
                par = 0.5 * par;
            }

            if (ratio >= 1e-4) {
                x = wa2;
                wa2 = diag.cwiseProduct(x);
                problem.Accept();
                xnorm = wa2.stableNorm();
                fnorm = fnorm1;
                ++iteration;
            }

            // Convergence, then the limits.
            const bool reduced =
                abs(actred) <= settings.Ftol && prered <= settings.Ftol && 0.5 * ratio <= 1.0;
            if (reduced || delta <= settings.Xtol * xnorm)
                return out;
            if (out.Evaluations >= settings.MaxEvaluations) {
                out.EvaluationLimit = true;
                return out;
            }
            if ((abs(actred) <= epsilon && prered <= epsilon && 0.5 * ratio <= 1.0) ||
                delta <= epsilon * xnorm || gnorm <= epsilon)
                return out;
        } while (ratio < 1e-4);
    }
}

}  // namespace velora::expr
