#include "expr/PreciseFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <Eigen/Dense>
#include <unsupported/Eigen/LevenbergMarquardt>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "expr/BlockRun.h"
#include "expr/Compiler.h"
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

struct Model : Eigen::DenseFunctor<double> {
    Model(const PreciseFitInput& in, std::vector<int> index)
        : DenseFunctor(static_cast<int>(index.size()), static_cast<int>(in.T.size())),
          input(in),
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

    void Set(const InputType& x) {
        for (std::size_t j = 0; j < parameters.size(); ++j)
            lines.Line[parameters[j]].Value = x[static_cast<Eigen::Index>(j)];
    }

    // The residuals and, from the same pass where the formula runs in blocks, the derivatives at
    // x. The method asks for the derivatives where it has just evaluated the residuals (the start
    // and each step it accepts), and the result wants both at its last point, so one pass at
    // each point serves all three; a step it rejects costs the derivatives for nothing.
    struct Evaluation {
        InputType x;
        bool ok = false;
        bool withDerivatives = false;
        ValueType r;  // every residual huge where f fails at some point
        JacobianType jac;
        std::vector<bool> differences;  // the columns of jac left to difference quotients
    };

    const Evaluation& At(const InputType& x, bool derivatives) {
        derivatives = derivatives && inBlocks;
        if (last.x.size() == x.size() && last.x == x && (last.withDerivatives || !derivatives))
            return last;
        Set(x);
        last.x = x;
        last.r.resize(values());
        last.withDerivatives = derivatives;
        const std::span<double> r{last.r.data(), input.T.size()};
        if (derivatives) {
            last.jac.resize(values(), static_cast<Eigen::Index>(parameters.size()));
            last.ok = DerivativesInBlocks(last.jac, last.differences, r);
        } else if (inBlocks) {
            last.ok = blocks.Values(lines, input.T, r);
        } else {
            last.ok = ValuesPointByPoint(r);
        }
        if (!last.ok) {
            last.r.setConstant(kRejectedResidual);
            return last;
        }
        for (Eigen::Index i = 0; i < values(); ++i)
            last.r[i] -= input.Y[static_cast<std::size_t>(i)];
        return last;
    }

    // The residuals; false (and every residual huge) when f fails at some point.
    bool Residuals(const InputType& x, ValueType& r, bool derivatives = true) {
        const Evaluation& e = At(x, derivatives);
        r = e.r;
        return e.ok;
    }

    int operator()(const InputType& x, ValueType& r) {
        Residuals(x, r);
        return 0;
    }

    int df(const InputType& x, JacobianType& jac) {
        const auto p = static_cast<Eigen::Index>(parameters.size());
        std::vector<bool> differences;
        if (inBlocks) {
            const Evaluation& e = At(x, true);
            jac = e.jac;
            // Where f fails at some point every column is left to difference quotients.
            differences = e.ok ? e.differences : std::vector<bool>(parameters.size(), true);
        } else {
            Set(x);
            jac.resize(values(), p);
            differences.assign(parameters.size(), false);
            DerivativesPointByPoint(jac, differences);
        }
        for (Eigen::Index j = 0; j < p; ++j) {
            if (differences[static_cast<std::size_t>(j)])
                jac.col(j) = CentralDifference(x, j);
        }
        return 0;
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

    bool DerivativesInBlocks(JacobianType& jac, std::vector<bool>& differences,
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

    void DerivativesPointByPoint(JacobianType& jac, std::vector<bool>& differences) {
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

    // The column of parameter j by central differences; one-sided where f fails on one side,
    // 0 where it fails on both.
    Eigen::VectorXd CentralDifference(const InputType& x, Eigen::Index j) {
        const double h = std::cbrt(std::numeric_limits<double>::epsilon()) *
                         (x[j] != 0.0 ? std::fabs(x[j]) : 1.0);
        InputType up = x, down = x;
        up[j] += h;
        down[j] -= h;
        ValueType fUp, fDown, fHere;
        const bool okUp = Residuals(up, fUp, false);
        const bool okDown = Residuals(down, fDown, false);
        Residuals(x, fHere, false);
        Set(x);
        if (okUp && okDown)
            return (fUp - fDown) / (up[j] - down[j]);
        if (okUp)
            return (fUp - fHere) / (up[j] - x[j]);
        if (okDown)
            return (fHere - fDown) / (x[j] - down[j]);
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
    Evaluation last;  // the last point evaluated
};

PreciseFitResult Refuse(PreciseFitResult r, const QString& why) {
    r.Status = PreciseStatus::Refused;
    r.Message = why;
    return r;
}

// Which parameters the data cannot fix: a column of J that is 0, or that, scaled by its
// parameter's size, depends on the others within kRankTolerance (column-pivoted QR).
std::vector<bool> UndeterminedColumns(const Eigen::MatrixXd& jac, const Eigen::VectorXd& x) {
    const Eigen::Index p = jac.cols();
    std::vector<bool> out(static_cast<std::size_t>(p), false);
    // Each column times its parameter's size: how much f moves for a relative change of the
    // parameter. A parameter that ends near 0 (an offset the data put at 0, say 1e-16) has no
    // size of its own, so the sizes are taken no smaller than a millionth of the largest.
    const double largest = x.size() > 0 ? x.cwiseAbs().maxCoeff() : 0.0;
    Eigen::MatrixXd scaled = jac;
    for (Eigen::Index j = 0; j < p; ++j) {
        const double size = std::max(std::fabs(x[j]), 1e-6 * largest);
        scaled.col(j) *= size > 0.0 && std::isfinite(size) ? size : 1.0;
    }
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(scaled);
    qr.setThreshold(kRankTolerance);
    const Eigen::Index rank = qr.rank();
    for (Eigen::Index j = rank; j < p; ++j)
        out[static_cast<std::size_t>(qr.colsPermutation().indices()[j])] = true;
    for (Eigen::Index j = 0; j < p; ++j) {
        if (jac.col(j).isZero(0.0))
            out[static_cast<std::size_t>(j)] = true;
    }
    return out;
}

// diag((J^T J)^-1) from J P = Q R: the squared row norms of R^-1, in J's column order.
Eigen::VectorXd CovarianceDiagonal(const Eigen::MatrixXd& jac) {
    const Eigen::Index p = jac.cols();
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(jac);
    const Eigen::MatrixXd r = qr.matrixQR().topLeftCorner(p, p).triangularView<Eigen::Upper>();
    const Eigen::MatrixXd rInverse =
        r.triangularView<Eigen::Upper>().solve(Eigen::MatrixXd::Identity(p, p));
    Eigen::VectorXd d(p);
    for (Eigen::Index j = 0; j < p; ++j)
        d[qr.colsPermutation().indices()[j]] = rInverse.row(j).squaredNorm();
    return d;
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
    Eigen::VectorXd r;
    if (!model.Residuals(x, r))
        return Refuse(result, QStringLiteral("f(t) kan ikke udregnes ved startværdierne"));

    Eigen::LevenbergMarquardt<Model> lm(model);
    lm.setFtol(1e-15);
    lm.setXtol(1e-15);
    lm.setGtol(0.0);
    lm.setMaxfev(input.EvaluationLimitPerParameter * (p + 1));
    const Eigen::LevenbergMarquardtSpace::Status status = lm.minimize(x);
    result.Iterations = static_cast<int>(lm.njev());

    model.Residuals(x, r);
    Eigen::MatrixXd jac;
    model.df(x, jac);
    for (int j = 0; j < p; ++j)
        result.Values[static_cast<std::size_t>(index[static_cast<std::size_t>(j)] - 1)] = x[j];
    double e = 0.0;
    for (Eigen::Index i = 0; i < r.size(); ++i)
        e += r[i] * r[i];
    result.E = e;
    result.Df = n - p;
    result.S = std::sqrt(e / result.Df);

    result.Status = status == Eigen::LevenbergMarquardtSpace::TooManyFunctionEvaluation
                        ? PreciseStatus::IterationLimit
                        : PreciseStatus::Converged;
    const std::vector<bool> undetermined = UndeterminedColumns(jac, x);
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
        Eigen::MatrixXd determined(jac.rows(), static_cast<Eigen::Index>(kept.size()));
        for (std::size_t c = 0; c < kept.size(); ++c)
            determined.col(static_cast<Eigen::Index>(c)) = jac.col(kept[c]);
        const Eigen::VectorXd d = CovarianceDiagonal(determined);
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
