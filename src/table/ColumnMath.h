#pragma once
// The numerical column operations as pure functions over the rows of one range: x is the time
// column, y the input, and the result has one value per row. Nothing here knows the table.

#include <cstdint>
#include <span>
#include <vector>

namespace velora::table {

// Central differences, one-sided at the ends and corrected there (2 R[f] - R[f + 1]); a level n
// above 1 averages in the central differences of span 2..n. Fewer than 2 rows give zeros.
std::vector<double> Differentiate(std::span<const double> x, std::span<const double> y, int level);

// The running trapezoid sum from 0 at the first row.
std::vector<double> Integrate(std::span<const double> x, std::span<const double> y);

// Each inner value is averaged with the line through its neighbour along the central slope;
// level n repeats that with spans 2..n. The end values stay. A straight line stays as it is.
std::vector<double> Smooth(std::span<const double> x, std::span<const double> y, int level);

// y * factor + offset.
std::vector<double> Convert(std::span<const double> y, double factor, double offset);

// The samples the spectrum is drawn from: the middle of the range removed and the values scaled
// to +-32000 (a constant column gives zeros), rounded.
std::vector<std::int16_t> FourierSamples(std::span<const double> y);

// Statistics of a column's values: mean, spread (population standard deviation, divisor n, in
// two passes so that values far from zero do not cancel), minimum, maximum and the cumulative
// distribution over 14 classes of half a spread each, from mean - 4 spread.
inline constexpr int StatisticsClassCount = 14;
struct ColumnStatistics {
    int Count = 0;
    double Mean = 0.0;
    double Spread = 0.0;
    double Minimum = 0.0;
    double Maximum = 0.0;
    double RightEnd[StatisticsClassCount] = {};
    double CumulativePercent[StatisticsClassCount] = {};
};
ColumnStatistics Statistics(std::span<const double> values);

}  // namespace velora::table
