// Differentiation, integration, smoothing, sensor conversion, the Fourier samples and the
// statistics of table columns.

#include "table/ColumnMath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/VectorState.h"

namespace velora::table {

namespace {

// The row count is the shorter span's length, so extra values in the longer of x and y are
// ignored.
std::size_t Rows(std::span<const double> x, std::span<const double> y) {
    return std::min(x.size(), y.size());
}

// Equal x values give an infinite or NaN slope under IEEE division; the table side rejects such
// time columns before these functions run.
double Slope(std::span<const double> x, std::span<const double> y, std::size_t a, std::size_t b) {
    return (y[b] - y[a]) / (x[b] - x[a]);
}

}  // namespace

std::vector<double> Differentiate(std::span<const double> x, std::span<const double> y, int level) {
    platform::ClearUpperVectorState();
    const std::size_t n = Rows(x, y);
    std::vector<double> r(n, 0.0);
    if (n < 2)
        return r;
    const std::size_t l = n - 1;
    r[0] = Slope(x, y, 0, 1);
    for (std::size_t i = 1; i < l; ++i)
        r[i] = Slope(x, y, i - 1, i + 1);
    r[l] = Slope(x, y, l - 1, l);
    if (n >= 3) {
        // The corrected ends extrapolate from the neighbour. For y = x² at x = 0,1,2,3: one-sided
        // r[0] = 1, central r[1] = 4/2 = 2, and corrected r[0] = 2·1 − 2 = 0, which is the exact
        // slope at 0.
        r[0] = 2 * r[0] - r[1];
        r[l] = 2 * r[l] - r[l - 1];
    }
    // After pass d, r[i] is the running mean of the central slopes of spans 1..d. Only rows at
    // least d rows from both ends take part, so rows nearer the ends average fewer spans, and the
    // corrected ends are never averaged.
    for (int d = 2; d <= level; ++d) {
        const auto s = static_cast<std::size_t>(d);
        for (std::size_t i = s; i + s <= l; ++i)
            r[i] = ((d - 1) * r[i] + Slope(x, y, i - s, i + s)) / d;
    }
    return r;
}

// Trapezoid example: x = 0,1,2 and y = 0,2,2 give r = 0, 1, 3.
std::vector<double> Integrate(std::span<const double> x, std::span<const double> y) {
    platform::ClearUpperVectorState();
    const std::size_t n = Rows(x, y);
    std::vector<double> r(n, 0.0);
    double sum = 0.0;
    for (std::size_t i = 1; i < n; ++i) {
        sum += (y[i - 1] + y[i]) / 2 * (x[i] - x[i - 1]);
        r[i] = sum;
    }
    return r;
}

// Each pass reads the original y, not earlier results. The first pass averages y[i] with the line
// from y[i−1] along the central slope; for y = 0,2,0 at x = 0,1,2 the slope is 0 and r[1] = (2 +
// 0)/2 = 1.
std::vector<double> Smooth(std::span<const double> x, std::span<const double> y, int level) {
    platform::ClearUpperVectorState();
    const std::size_t n = Rows(x, y);
    std::vector<double> r(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(n));
    if (n < 3)
        return r;
    const std::size_t l = n - 1;
    for (std::size_t i = 1; i < l; ++i) {
        const double s = Slope(x, y, i - 1, i + 1);
        r[i] = (y[i] + y[i - 1] + s * (x[i] - x[i - 1])) / 2;
    }
    for (int d = 2; d <= level; ++d) {
        const auto w = static_cast<std::size_t>(d);
        for (std::size_t i = w; i + w <= l; ++i) {
            const double s = Slope(x, y, i - w, i + w);
            r[i] = (y[i - w] + s * (x[i] - x[i - w]) + (d - 1) * r[i]) / d;
        }
    }
    return r;
}

std::vector<double> Convert(std::span<const double> y, double factor, double offset) {
    std::vector<double> r;
    r.reserve(y.size());
    for (const double v : y)
        r.push_back(v * factor + offset);
    return r;
}

// For y ranging 2..6: middle 4, half 2, so 6 maps to 32000 and 2 to −32000. For a constant column
// half is 0, so v stays y − middle = 0. The clamp keeps the rounded value inside int16.
std::vector<std::int16_t> FourierSamples(std::span<const double> y) {
    std::vector<std::int16_t> samples(y.size(), 0);
    if (y.empty())
        return samples;
    const auto [lo, hi] = std::minmax_element(y.begin(), y.end());
    const double middle = (*lo + *hi) / 2;
    const double half = *hi - middle;
    for (std::size_t i = 0; i < y.size(); ++i) {
        double v = y[i] - middle;
        if (half > 0)
            v = v / half * 32000;
        samples[i] = static_cast<std::int16_t>(std::clamp(std::lround(v), -32767L, 32767L));
    }
    return samples;
}

// Count is 0 and every other field stays 0 for empty input.
ColumnStatistics Statistics(std::span<const double> values) {
    platform::ClearUpperVectorState();
    ColumnStatistics s;
    s.Count = static_cast<int>(values.size());
    if (values.empty())
        return s;
    double sum = 0.0;
    for (const double v : values)
        sum += v;
    s.Mean = sum / s.Count;
    double squares = 0.0;
    for (const double v : values)
        squares += (v - s.Mean) * (v - s.Mean);
    s.Spread = std::sqrt(squares / s.Count);
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    s.Minimum = *lo;
    s.Maximum = *hi;

    int counts[StatisticsClassCount] = {};
    for (int j = 0; j < StatisticsClassCount; ++j)
        s.RightEnd[j] = s.Mean - 4 * s.Spread + (j + 1) * s.Spread / 2;
    for (const double v : values) {
        int j = 0;
        // A value equal to a right end stays in that class. A value above the last right end still
        // lands in class 13, so the last cumulative percent is always 100. With spread 0 every
        // value falls into class 0.
        while (j < StatisticsClassCount - 1 && v > s.RightEnd[j])
            ++j;
        ++counts[j];
    }
    int cumulative = 0;
    for (int j = 0; j < StatisticsClassCount; ++j) {
        cumulative += counts[j];
        s.CumulativePercent[j] = 100.0 * cumulative / s.Count;
    }
    return s;
}

}  // namespace velora::table
