#pragma once
// The area under the active graph between two limits (trapezoids; Simpson with the model
// function's midpoints; Simpson on pairs of sample intervals) and the y-weighted mean of x.
// Pure functions over the store's arrays (index 0 is never a point).

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace velora::graph {

// f(t) for Simpson with the model function: a value, or the evaluation's message.
struct ModelValue {
    bool Ok = true;
    double Value = 0.0;
    QString Message;
};
using ModelAt = std::function<ModelValue(double t)>;

struct IntegralInput {
    std::span<const double> X;
    std::span<const double> Y;
    std::uint32_t PlotFirst = 1;
    std::uint32_t PlotLast = 0;
    double From = 0.0;
    double To = 0.0;
    std::uint16_t Method = 1;  // core::IntegralMethodCode
    ModelAt Model;             // method 2 only
};

struct IntegralResult {
    bool Computed = false;  // false when the limits, clamped to the plotted range, are reversed
    double Value = 0.0;
    double From = 0.0, To = 0.0;  // the limits used
    std::uint32_t First = 0;      // the first and last point inside them
    std::uint32_t Last = 0;
    bool ModelFailed = false;  // Simpson stopped at a failing f(t): Value is the trapezoid sum
    QString ModelMessage;
};

IntegralResult Integrate(const IntegralInput& in);

// The graph read between its points first..last, on the straight pieces the trapezoids use: the
// value at t on the first piece whose ends enclose t. Nothing when no piece does.
std::optional<double> ValueBetweenPoints(std::span<const double> x, std::span<const double> y,
                                         std::uint32_t first, std::uint32_t last, double t);

// Σ x·y / Σ y over first..last; nothing when first >= last or the weights sum to 0 (or the
// result is not a number).
std::optional<double> WeightedMeanX(std::span<const double> x, std::span<const double> y,
                                    std::uint32_t first, std::uint32_t last);

}  // namespace velora::graph
