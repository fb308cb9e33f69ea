#include "expr/PreciseFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <Eigen/Dense>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "expr/BlockRun.h"
#include "expr/Compiler.h"
#include "expr/LeastSquares.h"
#include "expr/ModelFunction.h"
#include "expr/ProgramGradient.h"
#include "platform/VectorState.h"

namespace velora::expr {

namespace {

// A trial point where f cannot be computed gets residuals this large: the method then sees a
// step that made things worse, and shortens it.
constexpr double kRejectedResidual = 1e100;
// Columns of the final Jacobian, each scaled to the parameter's size, that fall this far below
// the largest are not determined by the data.
constexpr double kRankTolerance = 1e-12;

class Model : public LeastSquaresProblem {
  public:
    Model(const PreciseFitInput& in, std::vector<int> index)
        : input(in),
          lines(in.Lines),
          program(Compile(in.Formula, core::ModelLine)),
          gradient(program),
          inBlocks(CanRunInBlocks(program)),
          blocks(program),
          parameters(std::move(index)),
          stack(static_cast<std::size_t>(std::max(program.StackNeeded, 1))) {
        for (std::size_t k = 0; k < 4; ++k)
            lines.Line[static_cast<int>(k) + 1].Value = in.Start[k];
    }

    const Eigen::VectorXd& Try(const Eigen::VectorXd& x) override {
        Evaluate(x, trial, true);
        return trial.r;
    }

    void Accept() override { std::swap(current, trial); }

    const Eigen::VectorXd& Residuals() override { return current.r; }

    // The Jacobian at the current point: from the pass that gave its residuals where the
    // formula runs in blocks, point by point otherwise; the columns without analytic
    // derivatives by difference quotients.
    const Eigen::MatrixXd& Jacobian() override {
        Evaluation& e = current;
        if (e.complete)
            return e.jac;
        const auto p = static_cast<Eigen::Index>(parameters.size());
        if (!e.withDerivatives) {
            Set(e.x);
            e.jac.resize(values(), p);
            e.differences.assign(parameters.size(), false);
            DerivativesPointByPoint(e.jac, e.differences);
        } else if (!e.ok) {
            // Where f fails at some point every column is left to difference quotients.
            e.differences.assign(parameters.size(), true);
        }
        for (Eigen::Index j = 0; j < p; ++j) {
            if (e.differences[static_cast<std::size_t>(j)])
                e.jac.col(j) = CentralDifference(j);
        }
        e.complete = true;
        return e.jac;
    }

    // The current point, where f must be computable.
    bool Start(const Eigen::VectorXd& x) {
        Evaluate(x, current, true);
        return current.ok;
    }

  private:
    // The residuals at x and, from the same pass where the formula runs in blocks, the
    // derivatives. The method asks for the derivatives where it has just evaluated the
    // residuals (the start and each step it accepts), and the result wants both at its last
    // point, so one pass at each point serves all three; a step it rejects costs the
    // derivatives for nothing.
    struct Evaluation {
        Eigen::VectorXd x;
        bool ok = false;
        bool withDerivatives = false;
        bool complete = false;  // jac holds every column
        Eigen::VectorXd r;      // every residual huge where f fails at some point
        Eigen::MatrixXd jac;
        std::vector<bool> differences;  // the columns of jac left to difference quotients
    };

    Eigen::Index values() const { return static_cast<Eigen::Index>(input.T.size()); }

    void Set(const Eigen::VectorXd& x) {
        for (std::size_t j = 0; j < parameters.size(); ++j)
            lines.Line[parameters[j]].Value = x[static_cast<Eigen::Index>(j)];
    }

    void Evaluate(const Eigen::VectorXd& x, Evaluation& e, bool derivatives) {
        derivatives = derivatives && inBlocks;
        Set(x);
        e.x = x;
        e.r.resize(values());
        e.withDerivatives = derivatives;
        e.complete = false;
        const std::span<double> r{e.r.data(), input.T.size()};
        if (derivatives) {
            e.jac.resize(values(), static_cast<Eigen::Index>(parameters.size()));
            e.ok = DerivativesInBlocks(e.jac, e.differences, r);
        } else if (inBlocks) {
            e.ok = blocks.Values(lines, input.T, r);
        } else {
            e.ok = ValuesPointByPoint(r);
        }
        if (!e.ok) {
            e.r.setConstant(kRejectedResidual);
            return;
        }
        for (Eigen::Index i = 0; i < values(); ++i)
            e.r[i] -= input.Y[static_cast<std::size_t>(i)];
    }

    bool ValuesPointByPoint(std::span<double> out) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            const EvalResult e = program.Run(lines, input.T[i], stack.data());
            if (!e.Ok())
                return false;
            out[i] = e.Value;
        }
        return true;
    }

    bool DerivativesInBlocks(Eigen::MatrixXd& jac, std::vector<bool>& differences,
                             std::span<double> values) {
        std::array<bool, GradientSize> wanted{}, missing{};
        std::array<std::span<double>, GradientSize> columns{};
        for (std::size_t j = 0; j < parameters.size(); ++j) {
            const auto k = static_cast<std::size_t>(parameters[j] - 1);
            wanted[k] = true;
            columns[k] = {jac.col(static_cast<Eigen::Index>(j)).data(), input.T.size()};
        }
        const bool ok = blocks.Derivatives(lines, input.T, wanted, columns, missing, values);
        differences.resize(parameters.size());
        for (std::size_t j = 0; j < parameters.size(); ++j)
            differences[j] = missing[static_cast<std::size_t>(parameters[j] - 1)];
        return ok;
    }

    void DerivativesPointByPoint(Eigen::MatrixXd& jac, std::vector<bool>& differences) {
        const auto p = static_cast<Eigen::Index>(parameters.size());
        for (Eigen::Index i = 0; i < values(); ++i) {
            const GradientResult g = gradient.Run(lines, input.T[static_cast<std::size_t>(i)]);
            for (Eigen::Index j = 0; j < p; ++j) {
                const auto k =
                    static_cast<std::size_t>(parameters[static_cast<std::size_t>(j)] - 1);
                jac(i, j) = g.Result.Ok() ? g.D[k] : 0.0;
                if (g.Missing[k] || !g.Result.Ok())
                    differences[static_cast<std::size_t>(j)] = true;
            }
        }
    }

    // The column of parameter j at the current point by central differences; one-sided where
    // f fails on one side, 0 where it fails on both.
    Eigen::VectorXd CentralDifference(Eigen::Index j) {
        const Eigen::VectorXd& x = current.x;
        const double h = std::cbrt(std::numeric_limits<double>::epsilon()) *
                         (x[j] != 0.0 ? std::fabs(x[j]) : 1.0);
        Eigen::VectorXd up = x, down = x;
        up[j] += h;
        down[j] -= h;
        Evaluate(up, above, false);
        Evaluate(down, below, false);
        Set(x);
        const Eigen::VectorXd& fHere = current.r;
        if (above.ok && below.ok)
            return (above.r - below.r) / (up[j] - down[j]);
        if (above.ok)
            return (above.r - fHere) / (up[j] - x[j]);
        if (below.ok)
            return (fHere - below.r) / (x[j] - down[j]);
        return Eigen::VectorXd::Zero(values());
    }

    const PreciseFitInput& input;
    core::FormulaLines lines;
    Program program;
    GradientRunner gradient;
    // A formula without conditions runs over all points step by step, with the same values.
    bool inBlocks;
    BlockRunner blocks;
    std::vector<int> parameters;  // the lines 1..4 that take part, in order
    std::vector<double> stack;
    Evaluation current, trial;  // the last accepted point and the last step tried
    Evaluation above, below;    // the difference quotients' points
};

PreciseFitResult Refuse(PreciseFitResult r, const QString& why) {
    r.Status = PreciseStatus::Refused;
    r.Message = why;
    return r;
}

// diag((M^T M)^-1) from M P = Q R, a factorisation of full rank: the squared row norms of R^-1,
// in M's column order.
template <typename Factor>
Eigen::VectorXd InverseDiagonal(const Factor& qr) {
    const Eigen::Index p = qr.cols();
    const Eigen::MatrixXd r =
        qr.matrixQR().topLeftCorner(p, p).template triangularView<Eigen::Upper>();
    const Eigen::MatrixXd rInverse =
        r.template triangularView<Eigen::Upper>().solve(Eigen::MatrixXd::Identity(p, p));
    Eigen::VectorXd d(p);
    for (Eigen::Index j = 0; j < p; ++j)
        d[qr.colsPermutation().indices()[j]] = rInverse.row(j).squaredNorm();
    return d;
}

// What the final Jacobian says of the parameters.
struct FinalFactor {
    // The parameters the data cannot fix: a column of J that is 0, or that, scaled by its
    // parameter's size, depends on the others within kRankTolerance (column-pivoted QR) both
    // at the parameter's own size and at that size lifted (FactorFinalJacobian).
    std::vector<bool> Undetermined;
    // diag((J^T J)^-1) where every parameter is fixed and one of those factorisations has full
    // rank; empty else.
    Eigen::VectorXd Diagonal;
};

// The columns of J that, each times its parameter's size, depend on the others within
// kRankTolerance; with diagonal, diag((J^T J)^-1) when none does.
std::vector<bool> DependentColumns(const Eigen::MatrixXd& jac, const Eigen::VectorXd& sizes,
                                   Eigen::VectorXd* diagonal) {
    const Eigen::Index p = jac.cols();
    Eigen::MatrixXd scaled = jac * sizes.asDiagonal();
    Eigen::ColPivHouseholderQR<Eigen::Ref<Eigen::MatrixXd>> qr(scaled);  // in place
    qr.setThreshold(kRankTolerance);
    std::vector<bool> dependent(static_cast<std::size_t>(p), false);
    for (Eigen::Index j = qr.rank(); j < p; ++j)
        dependent[static_cast<std::size_t>(qr.colsPermutation().indices()[j])] = true;
    if (diagonal != nullptr && qr.rank() == p) {
        // J S = Q R P^T, so (J^T J)^-1 = S ((J S)^T (J S))^-1 S.
        *diagonal = InverseDiagonal(qr);
        for (Eigen::Index j = 0; j < p; ++j)
            (*diagonal)[j] *= sizes[j] * sizes[j];
    }
    return dependent;
}

FinalFactor FactorFinalJacobian(const Eigen::MatrixXd& jac, const Eigen::VectorXd& x) {
    const Eigen::Index p = jac.cols();
    // Each column times its parameter's size: how much f moves for a relative change of the
    // parameter, which the data must tell from what the others do. A parameter that ends near 0
    // (an offset the data put at 0, say 1e-16) has no size of its own, so its size is also tried
    // as a millionth of the largest; but the parameters need not share a unit (an amplitude of
    // 1e12 beside a rate of 0.3, which that floor would lift a millionfold), so a parameter is
    // undetermined only where it depends on the others at both sizes.
    const double largest = x.size() > 0 ? x.cwiseAbs().maxCoeff() : 0.0;
    Eigen::VectorXd own(p), floored(p);
    for (Eigen::Index j = 0; j < p; ++j) {
        const double size = std::fabs(x[j]);
        own[j] = std::isfinite(size) ? size : 1.0;
        const double lifted = std::max(size, 1e-6 * largest);
        floored[j] = lifted > 0.0 && std::isfinite(lifted) ? lifted : 1.0;
    }
    FinalFactor out;
    out.Undetermined = DependentColumns(jac, floored, &out.Diagonal);
    if (out.Diagonal.size() > 0)
        return out;  // full rank at the lifted sizes: no column is 0 or dependent
    Eigen::VectorXd ownDiagonal;
    const std::vector<bool> atOwnSize = DependentColumns(jac, own, &ownDiagonal);
    for (Eigen::Index j = 0; j < p; ++j) {
        const auto k = static_cast<std::size_t>(j);
        out.Undetermined[k] = (out.Undetermined[k] && atOwnSize[k]) || jac.col(j).isZero(0.0);
    }
    if (std::find(out.Undetermined.begin(), out.Undetermined.end(), true) == out.Undetermined.end())
        out.Diagonal = ownDiagonal;
    return out;
}

}  // namespace

PreciseFitResult FitPrecisely(const PreciseFitInput& input) {
    PreciseFitResult result;
    result.Values = input.Start;
    result.TakesPart = input.TakesPart;
    std::vector<int> index;
    for (int k = 1; k <= 4; ++k) {
        if (input.TakesPart[static_cast<std::size_t>(k - 1)])
            index.push_back(k);
    }
    const auto n = static_cast<int>(std::min(input.T.size(), input.Y.size()));
    const auto p = static_cast<int>(index.size());
    if (p == 0)
        return Refuse(result, QStringLiteral("Ingen parametre at tilpasse"));
    if (n <= p) {
        return Refuse(result, QStringLiteral("Præcis fit kræver flere punkter end parametre (") +
                                  core::IntegerText(n) + QStringLiteral(" punkter, ") +
                                  core::IntegerText(p) + QStringLiteral(" parametre)"));
    }
    PreciseFitInput trimmed = input;
    trimmed.T = input.T.first(static_cast<std::size_t>(n));
    trimmed.Y = input.Y.first(static_cast<std::size_t>(n));
    Model model(trimmed, index);
    Eigen::VectorXd x(p);
    for (int j = 0; j < p; ++j)
        x[j] = input.Start[static_cast<std::size_t>(index[static_cast<std::size_t>(j)] - 1)];

    // Right after a paint the vector registers can be left in a state that makes every later
    // SSE instruction slow; nothing in the fit's loops sets it again.
    platform::ClearUpperVectorState();
    if (!model.Start(x))
        return Refuse(result, QStringLiteral("f(t) kan ikke udregnes ved startværdierne"));

    LeastSquaresSettings settings;
    settings.Ftol = 1e-15;
    settings.Xtol = 1e-15;
    settings.Gtol = 0.0;
    settings.MaxEvaluations = input.EvaluationLimitPerParameter * (p + 1);
    const LeastSquaresOutcome outcome = MinimizeLeastSquares(model, x, settings);
    result.Iterations = outcome.Jacobians;

    const Eigen::VectorXd& r = model.Residuals();
    const Eigen::MatrixXd& jac = model.Jacobian();
    for (int j = 0; j < p; ++j)
        result.Values[static_cast<std::size_t>(index[static_cast<std::size_t>(j)] - 1)] = x[j];
    double e = 0.0;
    for (Eigen::Index i = 0; i < r.size(); ++i)
        e += r[i] * r[i];
    result.E = e;
    result.Df = n - p;
    result.S = std::sqrt(e / result.Df);

    result.Status =
        outcome.EvaluationLimit ? PreciseStatus::IterationLimit : PreciseStatus::Converged;
    const FinalFactor final = FactorFinalJacobian(jac, x);
    const std::vector<bool>& undetermined = final.Undetermined;
    std::vector<Eigen::Index> kept;
    for (int j = 0; j < p; ++j) {
        const auto k = static_cast<std::size_t>(index[static_cast<std::size_t>(j)] - 1);
        if (undetermined[static_cast<std::size_t>(j)]) {
            result.Undetermined[k] = true;
            result.U[k] = std::numeric_limits<double>::infinity();
            result.Status = PreciseStatus::NotDetermined;
        } else {
            kept.push_back(j);
        }
    }
    if (!kept.empty()) {
        Eigen::VectorXd d = final.Diagonal;
        if (d.size() == 0) {
            // Some parameters are not fixed (or neither scaled factorisation had full rank): the
            // others' from a factorisation of their columns.
            Eigen::MatrixXd determined(jac.rows(), static_cast<Eigen::Index>(kept.size()));
            for (std::size_t c = 0; c < kept.size(); ++c)
                determined.col(static_cast<Eigen::Index>(c)) = jac.col(kept[c]);
            d = InverseDiagonal(
                Eigen::ColPivHouseholderQR<Eigen::Ref<Eigen::MatrixXd>>(determined));
        }
        for (std::size_t c = 0; c < kept.size(); ++c) {
            const auto k = static_cast<std::size_t>(index[static_cast<std::size_t>(kept[c])] - 1);
            result.U[k] = result.S * std::sqrt(d[static_cast<Eigen::Index>(c)]);
        }
    }
    return result;
}

PreciseFitResult FitStatePrecisely(const core::AppState& state,
                                   const std::array<bool, 4>& takesPart) {
    const auto& s = state.Store;
    const int graph = s.ActiveGraph >= 1 && s.ActiveGraph <= core::ColumnCount ? s.ActiveGraph : 1;
    const std::uint32_t last =
        std::min<std::uint32_t>({s.RangeLast, s.PointCount, core::LastPointIndex});
    const std::uint32_t first = std::max<std::uint32_t>(s.RangeFirst, 1);
    std::vector<double> t, y;
    for (std::uint32_t i = first; i <= last; ++i) {
        t.push_back(s.XRaw[i]);
        y.push_back(s.YData[graph][i]);
    }
    PreciseFitInput input;
    input.Formula = state.Model.ModelFormula;
    input.Lines = state.Formulas;
    input.T = t;
    input.Y = y;
    input.TakesPart = takesPart;
    for (int k = 1; k <= 4; ++k)
        input.Start[static_cast<std::size_t>(k - 1)] = state.Model.ModelParams[k].Value;
    return FitPrecisely(input);
}

}  // namespace velora::expr
