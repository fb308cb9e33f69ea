#include "graph/EquivalencePoints.h"

#include <algorithm>
#include <cmath>

#include "core/TitrationSettings.h"

namespace velora::graph {

namespace {

// The numerical derivative, central inside, one-sided at the ends; false when an x step is 0.
bool Derivative(std::span<const double> x, std::span<const double> y, std::uint32_t n,
                std::vector<double>& d) {
    d.assign(n + 2, 0.0);
    const auto quotient = [&](std::uint32_t a, std::uint32_t b, double& out) {
        const double dx = x[b] - x[a];
        if (dx == 0.0)
            return false;
        out = (y[b] - y[a]) / dx;
        return true;
    };
    if (!quotient(1, 2, d[1]) || !quotient(n - 1, n, d[n]))
        return false;
    for (std::uint32_t k = 2; k < n; ++k) {
        if (!quotient(k - 1, k + 1, d[k]))
            return false;
    }
    return true;
}

// The peak's x from the parabola through it and its neighbours, when that parabola has its
// vertex, opening the right way, between the neighbours; the peak's own x otherwise.
double RefinedVolume(std::span<const double> x, const std::vector<double>& d, std::uint32_t f,
                     std::uint32_t n, int direction) {
    if (f <= 1 || f >= n)
        return x[f];
    const double a =
        ((d[f - 1] - d[f]) / (x[f - 1] - x[f]) - (d[f + 1] - d[f]) / (x[f + 1] - x[f])) /
        (x[f - 1] - x[f + 1]);
    const double b = (d[f + 1] - d[f]) / (x[f + 1] - x[f]) - (x[f] + x[f + 1]) * a;
    // A peak of a rising curve is a maximum of D (a < 0), of a falling one a minimum.
    if (!(a * direction < 0.0))
        return x[f];
    const double v = -b / (2.0 * a);
    const double lo = std::min(x[f - 1], x[f + 1]);
    const double hi = std::max(x[f - 1], x[f + 1]);
    if (!std::isfinite(v) || v < lo || v > hi)
        return x[f];
    return v;
}

// The pH at v, interpolated between the peak and its neighbour on v's side; the peak's own pH
// when that neighbour is outside the data.
double PHAt(std::span<const double> x, std::span<const double> y, std::uint32_t f, std::uint32_t n,
            double v) {
    const std::uint32_t g = v > x[f] ? f + 1 : f - 1;
    if (g < 1 || g > n || x[g] == x[f])
        return y[f];
    return y[f] + (y[g] - y[f]) / (x[g] - x[f]) * (v - x[f]);
}

}  // namespace

EquivalenceResult FindEquivalence(const EquivalenceInput& in) {
    EquivalenceResult r;
    const std::uint32_t n = in.N;
    if (n < EquivalenceMinimumPoints || in.X.size() <= n || in.Y.size() <= n)
        return r;
    std::vector<double> d;
    if (!in.Derivative.empty()) {
        if (in.Derivative.size() <= n)
            return r;
        d.assign(in.Derivative.begin(), in.Derivative.begin() + n + 1);
        d.push_back(0.0);
    } else if (!Derivative(in.X, in.Y, n, d)) {
        return r;
    }
    r.Possible = true;
    const int dir = in.Y[1] > in.Y[n] ? -1 : 1;
    r.Direction = dir;

    // Comparisons as for a rising curve: a falling one is scanned on -D.
    std::vector<double> s(d.size());
    for (std::size_t k = 0; k < d.size(); ++k)
        s[k] = dir * d[k];
    double extreme = 0.0;
    for (std::uint32_t k = 1; k <= n; ++k)
        extreme = std::max(extreme, s[k]);
    if (extreme == 0.0 || !std::isfinite(extreme))
        return r;  // flat or straight data have no peak
    const double threshold = in.Threshold ? dir * *in.Threshold : extreme / 8.0;

    std::uint32_t first = std::clamp<std::uint32_t>(in.MarkFirst, 1, n);
    const std::uint32_t last = std::clamp<std::uint32_t>(in.MarkLast, 1, n);
    if (first == n)
        first = n - 1;
    std::vector<std::uint32_t> peaks;
    std::uint32_t k = std::max<std::uint32_t>(first, 2);
    if (k > last)
        return r;
    do {
        while (s[k] < threshold && k < last)
            ++k;
        if (s[k] >= threshold) {
            while (s[k] < s[k + 1] && k < last)
                ++k;
        }
        // A scan that starts on a falling flank is not at a peak, nor is a stretch of equal
        // slopes (a straight line).
        const double tie = 1e-9 * extreme;  // rounding of the difference quotients
        const bool level =
            std::abs(s[k] - s[k - 1]) <= tie && (k >= n || std::abs(s[k] - s[k + 1]) <= tie);
        if (k <= last && s[k] >= threshold && s[k] >= s[k - 1] && !level) {
            if (peaks.size() < core::EquivalenceLimit)
                peaks.push_back(k);
            else
                peaks.back() = k;
        }
        while (s[k] >= threshold && k < last)
            ++k;
    } while (k < last);
    for (std::uint32_t f : peaks) {
        const double v = RefinedVolume(in.X, d, f, n, dir);
        r.Points.push_back({v, PHAt(in.X, in.Y, f, n, v)});
    }
    return r;
}

}  // namespace velora::graph
