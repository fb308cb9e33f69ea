#pragma once
// The straight-line fit of the regression tool over the points first..last of a graph that are
// switched on, in the coordinates the graph shows; and the points that lie far from the line.
// Pure functions over the store's arrays (index 0 is never a point).

#include <cstdint>
#include <span>
#include <vector>

namespace velora::graph {

struct LineFitInput {
    std::span<const double> X;  // whole arrays, indexed by point number
    std::span<const double> Y;
    std::span<const std::uint8_t> PointOn;  // 1: the point takes part
    std::uint32_t First = 0;
    std::uint32_t Last = 0;
    int Type = 0;  // core::RegressionTypeCode
};

enum class LineFitStatus {
    Fitted,
    TooFewPoints,  // fewer than two points switched on
    Degenerate,    // every x the same (ax + b) or every x 0 (ax): nothing is said
};

struct LineFit {
    LineFitStatus Status = LineFitStatus::TooFewPoints;
    std::uint32_t N = 0;  // points used
    double A = 0.0;       // slope
    double B = 0.0;       // intercept
    double MeanX = 0.0, MeanY = 0.0;
    double SlopeSd = 0.0;      // standard errors; NaN where the points leave no freedom
    double InterceptSd = 0.0;  // (a constant: the standard error of the mean)
    double ResidualSd = 0.0;
    double R2 = 0.0;
    int Da = 3, Db = 3;  // the digits the formula is written with, less one

    bool Fitted() const { return Status == LineFitStatus::Fitted; }
};

// FitLine's computation. Sums are centred on the means and the residual sum of squares is taken
// from the residuals, so data far from the origin keep their digits.
LineFit FitLine(const LineFitInput& in);

// MarkOutliers' choice: the used points whose absolute residual exceeds three times the spread of
// the absolute residuals, and the used point with the largest residual (0 when none).
struct Outliers {
    std::vector<std::uint32_t> Points;
    std::uint32_t Largest = 0;
};
Outliers FindOutliers(const LineFitInput& in, double a, double b);

}  // namespace velora::graph
