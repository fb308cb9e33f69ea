/*
 * Fits a least-squares line over the switched-on points First..Last, and finds the points that lie
 * far from a given line. Every pass goes through ForEachUsed, which clips the range to the arrays,
 * skips index 0 and keeps only points marked 1. FitLine counts the points, takes corrected means,
 * builds centred and raw sums in one pass, and then branches on the regression type: through the
 * origin (ax), a constant, or ax + b. Standard errors, R² and the formula's digit counts all come
 * from those sums. FindOutliers takes its slope and intercept from the caller and does not depend
 * on FitLine.
 */
#include "graph/LineFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/AnalysisState.h"
#include "platform/VectorState.h"

namespace velora::graph {

namespace {

// Marks a standard error that the chosen model leaves undefined.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

template <typename F>
void ForEachUsed(const LineFitInput& in, F&& f) {
    // Taking the shortest array keeps every index in bounds. For example, First 0, Last 100 and
    // arrays of 50 run i over 1..49. Empty arrays give last 0, and the loop, which starts at 1,
    // runs no times.
    const std::size_t size = std::min({in.X.size(), in.Y.size(), in.PointOn.size()});
    const std::size_t last = std::min<std::size_t>(in.Last, size == 0 ? 0 : size - 1);
    for (std::size_t i = std::max<std::uint32_t>(in.First, 1); i <= last; ++i) {
        // Only the exact value 1 takes part; other nonzero values are skipped.
        if (in.PointOn[i] == 1)
            f(static_cast<std::uint32_t>(i), in.X[i], in.Y[i]);
    }
}

// The mean with one correcting pass, so that a large common offset costs no digits.
struct Means {
    double X = 0.0, Y = 0.0;
};
// n must be the nonzero count of used points. The second pass sums the deviations from the first
// mean, which would be 0 without rounding, and adds their average back as a correction.
Means MeansOf(const LineFitInput& in, double n) {
    Means m;
    ForEachUsed(in, [&](std::uint32_t, double x, double y) { m.X += x, m.Y += y; });
    m.X /= n;
    m.Y /= n;
    double cx = 0.0, cy = 0.0;
    ForEachUsed(in, [&](std::uint32_t, double x, double y) { cx += x - m.X, cy += y - m.Y; });
    m.X += cx / n;
    m.Y += cy / n;
    return m;
}

// round(0.4343 ln(|v/u| + 1e-10)) limited to 2..5: the digits the value is known to.
int DigitsOf(double v, double u) {
    // 0.4343 is about 1/ln 10, so this is the rounded log10 of value over uncertainty. For
    // example, 1.234 / 0.001 = 1234 gives 3. The 1e-10 keeps the log finite for v = 0. A NaN fails
    // the test and gives 2.
    const double d = std::round(0.4343 * std::log(std::fabs(v / u) + 1e-10));
    if (!(d >= 2.0))
        return 2;
    return d > 5.0 ? 5 : static_cast<int>(d);
}

double ResidualSquares(const LineFitInput& in, double a, double b) {
    double sse = 0.0;
    ForEachUsed(in, [&](std::uint32_t, double x, double y) {
        const double r = y - (a * x + b);
        sse += r * r;
    });
    return sse;
}

}  // namespace

LineFit FitLine(const LineFitInput& in) {
    platform::ClearUpperVectorState();
    LineFit fit;
    // With fewer than two points the default status, TooFewPoints, is returned with every value
    // unset.
    ForEachUsed(in, [&](std::uint32_t, double, double) { ++fit.N; });
    if (fit.N < 2)
        return fit;
    const double n = fit.N;
    const Means m = MeansOf(in, n);
    fit.MeanX = m.X;
    fit.MeanY = m.Y;
    // The q sums are centred on the means and the s sums are raw; the through-origin fit and the
    // intercept error need the raw ones.
    double qxx = 0.0, qxy = 0.0, qyy = 0.0, sxx = 0.0, sxy = 0.0, syy = 0.0;
    ForEachUsed(in, [&](std::uint32_t, double x, double y) {
        const double dx = x - m.X, dy = y - m.Y;
        qxx += dx * dx, qxy += dx * dy, qyy += dy * dy;
        sxx += x * x, sxy += x * y, syy += y * y;
    });

    switch (in.Type) {
        case core::RegressionThroughOrigin: {
            // sxx is 0 only when every x is 0.
            if (sxx == 0.0) {
                fit.Status = LineFitStatus::Degenerate;
                return fit;
            }
            fit.A = sxy / sxx;
            fit.B = 0.0;
            const double sse = ResidualSquares(in, fit.A, 0.0);
            // One parameter is fitted, so n - 1 degrees of freedom remain.
            const double s2 = sse / (n - 1.0);
            fit.ResidualSd = std::sqrt(s2);
            fit.SlopeSd = std::sqrt(s2 / sxx);
            fit.InterceptSd = kNaN;
            // Measured against the raw sum of y², since the line is not centred. syy 0 means every
            // y is 0, which the line fits exactly.
            fit.R2 = syy > 0.0 ? 1.0 - sse / syy : 1.0;
            // The 1e-20 keeps the uncertainty above 0 for an exact fit, so v/u stays finite.
            fit.Da = fit.N < 3 ? 2 : DigitsOf(fit.A, std::sqrt(std::fabs(s2 / sxx) + 1e-20));
            fit.Db = 3;
            break;
        }
        case core::RegressionConstant: {
            fit.A = 0.0;
            fit.B = m.Y;
            const double s2 = qyy / (n - 1.0);
            fit.ResidualSd = std::sqrt(s2);
            fit.SlopeSd = kNaN;
            fit.InterceptSd = std::sqrt(s2 / n);
            fit.R2 = 0.0;
            fit.Da = fit.Db = 3;
            break;
        }
        default: {
            // qxx is 0 when every x equals the mean.
            if (qxx == 0.0) {
                fit.Status = LineFitStatus::Degenerate;
                return fit;
            }
            fit.A = qxy / qxx;
            fit.B = m.Y - fit.A * m.X;
            const double sse = ResidualSquares(in, fit.A, fit.B);
            // Two points leave no freedom, and the NaN then carries into all three standard
            // errors.
            const double s2 = fit.N > 2 ? sse / (n - 2.0) : kNaN;
            fit.ResidualSd = std::sqrt(s2);
            fit.SlopeSd = std::sqrt(s2 / qxx);
            fit.InterceptSd = std::sqrt(s2 * sxx / (n * qxx));
            fit.R2 = qyy > 0.0 ? 1.0 - sse / qyy : 1.0;
            if (fit.N < 4) {
                fit.Da = fit.Db = 3;
            } else {
                // The standard errors divided by n: the digit rule the program has always used.
                const double ua = std::sqrt(std::fabs(s2 / (n * n * qxx)) + 1e-20);
                const double ub = std::sqrt(std::fabs(s2 * sxx / (n * n * n * qxx)) + 1e-20);
                fit.Da = DigitsOf(fit.A, ua);
                fit.Db = DigitsOf(fit.B, ub);
            }
            break;
        }
    }
    fit.Status = LineFitStatus::Fitted;
    return fit;
}

// Works on absolute residuals: their mean and population spread, where fabs absorbs a slightly
// negative rounding result. Because largest starts at -1, the first point always sets Largest, and
// ties keep the earlier point. With every point on the line the spread is 0, and no point is
// listed because no residual exceeds 0.
Outliers FindOutliers(const LineFitInput& in, double a, double b) {
    Outliers out;
    double sum = 0.0, squares = 0.0, largest = -1.0;
    std::uint32_t n = 0;
    ForEachUsed(in, [&](std::uint32_t i, double x, double y) {
        const double r = std::fabs(y - (a * x + b));
        sum += r, squares += r * r, ++n;
        if (r > largest) {
            largest = r;
            out.Largest = i;
        }
    });
    if (n == 0)
        return out;
    const double mean = sum / n;
    const double spread = std::sqrt(std::fabs(squares / n - mean * mean));
    ForEachUsed(in, [&](std::uint32_t i, double x, double y) {
        if (std::fabs(y - (a * x + b)) > 3.0 * spread)
            out.Points.push_back(i);
    });
    return out;
}

}  // namespace velora::graph
