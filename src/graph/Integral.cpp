/*
 * Computes the area under sampled points between two limits, and the y-weighted mean of x. Points
 * reads the X and Y spans with an index check that throws, and Between interpolates linearly
 * inside one sample interval. Integrate clamps the limits to the plotted range, finds the samples
 * inside them and adds partial trapezoids where a limit falls between two samples. It then sums
 * the body by trapezoids, by Simpson pairs on the data, or by trapezoids combined with the model's
 * midpoints. Every Simpson value is (2M + T) / 3, built from a midpoint sum M and a trapezoid sum
 * T.
 */
#include "graph/Integral.h"

#include <algorithm>
#include <cmath>

#include "core/AnalysisState.h"
#include "core/CheckedArray.h"
#include "platform/VectorState.h"

namespace velora::graph {

namespace {

// Reads through the spans with the store's index check.
struct Points {
    std::span<const double> X, Y;
    double x(std::uint32_t i) const { return At(X, i); }
    double y(std::uint32_t i) const { return At(Y, i); }
    static double At(std::span<const double> s, std::uint32_t i) {
        if (i >= s.size())
            core::ThrowIndexError(i, s.size());
        return s[i];
    }
    // The value at t on the segment from point i to point i + 1.
    double Between(std::uint32_t i, double t) const {
        const double x0 = x(i), x1 = x(i + 1);
        // Two points with the same x give a vertical step; returning y(i) avoids a division by
        // zero.
        if (x1 == x0)
            return y(i);
        return y(i) + (y(i + 1) - y(i)) * (t - x0) / (x1 - x0);
    }
};

double Trapezoid(double x0, double y0, double x1, double y1) {
    // The area is signed, so a reversed interval gives a negative area. Example: (2 + 4) · (3 − 1)
    // / 2 = 6.
    return (y0 + y1) * (x1 - x0) / 2.0;
}

// Adds h·f(t) to m; false (with the message kept) when f cannot be computed there.
bool AddMidpoint(const IntegralInput& in, IntegralResult& r, double h, double t, double& m) {
    // Without a model function the midpoint counts as failed, with an empty message, and the
    // result falls back to the trapezoid sum.
    const ModelValue v = in.Model ? in.Model(t) : ModelValue{false, 0.0, QString()};
    if (!v.Ok) {
        r.ModelFailed = true;
        r.ModelMessage = v.Message;
        return false;
    }
    m += h * v.Value;
    return true;
}

}  // namespace

std::optional<double> ValueBetweenPoints(std::span<const double> x, std::span<const double> y,
                                         std::uint32_t first, std::uint32_t last, double t) {
    const Points p{x, y};
    // The loop starts at 1 or later because index 0 is never a point. Each piece runs from i to i
    // + 1, and the min/max test also accepts pieces whose x falls.
    for (std::uint32_t i = std::max<std::uint32_t>(first, 1); i < last; ++i) {
        const double x0 = p.x(i), x1 = p.x(i + 1);
        if (std::min(x0, x1) <= t && t <= std::max(x0, x1))
            return p.Between(i, t);
    }
    return std::nullopt;
}

IntegralResult Integrate(const IntegralInput& in) {
    platform::ClearUpperVectorState();
    IntegralResult r;
    // A plotted range that starts at 0 or is empty returns with Computed false.
    if (in.PlotFirst == 0 || in.PlotLast < in.PlotFirst)
        return r;
    const Points p{in.X, in.Y};
    const std::uint32_t pf = in.PlotFirst, pl = in.PlotLast;
    // Example: with From 1.5, To 9 and x running from 1 to 5, the area runs from 1.5 to 5. The
    // negated test also rejects a NaN limit.
    const double a = std::max(in.From, p.x(pf));
    const double b = std::min(in.To, p.x(pl));
    if (!(a <= b))
        return r;
    r.Computed = true;
    r.From = a;
    r.To = b;
    std::uint32_t i1 = pf;
    // i1 becomes the first sample with x ≥ a, and i2 becomes the last sample with x ≤ b.
    while (i1 < pl && p.x(i1) < a)
        ++i1;
    std::uint32_t i2 = pl;
    while (i2 > pf && p.x(i2) > b)
        --i2;
    r.First = i1;
    r.Last = i2;
    const bool simpsonModel = in.Method == core::IntegralSimpsonModel;

    double t = 0.0, m = 0.0;
    bool modelOk = simpsonModel;
    // Example: x = 1, 2, 3 with limits 1.2 and 1.8 gives i1 = 2 and i2 = 1, so k = 1 and the piece
    // from x = 1 to x = 2 is used between the two limits.
    if (i1 > i2) {
        // Both limits inside one sample interval: the interpolated segment between them alone.
        const std::uint32_t k = i2;
        t = Trapezoid(a, p.Between(k, a), b, p.Between(k, b));
        if (modelOk)
            modelOk = AddMidpoint(in, r, b - a, (a + b) / 2.0, m);
        r.Value = modelOk ? (2.0 * m + t) / 3.0 : t;
        return r;
    }

    double edges = 0.0;
    // This adds the part of the interval that lies between limit a and the first sample inside the
    // limits; the test at 589 adds the matching part at b.
    if (i1 > pf && p.x(i1 - 1) < a && a < p.x(i1)) {
        edges += Trapezoid(a, p.Between(i1 - 1, a), p.x(i1), p.y(i1));
        if (modelOk)
            modelOk = AddMidpoint(in, r, p.x(i1) - a, (a + p.x(i1)) / 2.0, m);
    }
    if (i2 < pl && p.x(i2) < b && b < p.x(i2 + 1)) {
        edges += Trapezoid(p.x(i2), p.y(i2), b, p.Between(i2, b));
        if (modelOk)
            modelOk = AddMidpoint(in, r, b - p.x(i2), (p.x(i2) + b) / 2.0, m);
    }

    // The edge areas go into both T and M, so they count as plain trapezoids, because (2e + e) / 3
    // = e. For each pair of intervals with equal spacing h, (2M + T) / 3 = h / 3 · (y0 + 4y1 +
    // y2).
    if (in.Method == core::IntegralSimpsonData) {
        t = m = edges;
        std::uint32_t i = i1 + 1;
        for (; i + 1 <= i2; i += 2) {
            const double h2 = p.x(i + 1) - p.x(i - 1);
            t += (p.y(i - 1) + p.y(i + 1)) * h2 / 2.0;
            m += p.y(i) * h2;
        }
        // Example: i1 = 1 and i2 = 4 give three intervals. The loop covers points 1 to 3, stops
        // with i = 4, and the interval from point 3 to point 4 is added here.
        if (i == i2) {  // an odd number of intervals: the last one by the trapezoid rule
            const double last = Trapezoid(p.x(i2 - 1), p.y(i2 - 1), p.x(i2), p.y(i2));
            t += last;
            m += last;
        }
        r.Value = (2.0 * m + t) / 3.0;
        return r;
    }

    // This covers both the trapezoid method and Simpson with the model. modelOk is true only for
    // the model method, and once a midpoint fails Value is the plain trapezoid sum T.
    t = edges;
    for (std::uint32_t i = i1 + 1; i <= i2; ++i) {
        t += Trapezoid(p.x(i - 1), p.y(i - 1), p.x(i), p.y(i));
        if (modelOk) {
            modelOk = AddMidpoint(in, r, p.x(i) - p.x(i - 1), (p.x(i - 1) + p.x(i)) / 2.0, m);
        }
    }
    r.Value = modelOk ? (2.0 * m + t) / 3.0 : t;
    return r;
}

std::optional<double> WeightedMeanX(std::span<const double> x, std::span<const double> y,
                                    std::uint32_t first, std::uint32_t last) {
    // At least two points are needed.
    if (first == 0 || first >= last)
        return std::nullopt;
    const Points p{x, y};
    double sxy = 0.0, sy = 0.0;
    for (std::uint32_t i = first; i <= last; ++i) {
        sxy += p.x(i) * p.y(i);
        sy += p.y(i);
    }
    // A zero weight sum gives NaN or infinity, and the check below turns either into nothing.
    const double mu = sxy / sy;
    if (sy == 0.0 || !std::isfinite(mu))
        return std::nullopt;
    return mu;
}

}  // namespace velora::graph
