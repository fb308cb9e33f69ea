#pragma once
// Equivalence points of a measured pH curve: the peaks of its numerical derivative above an
// eighth of the steepest slope, each refined by the parabola through the peak and its two
// neighbours. A pure function over the point arrays; the command writes the memo and the state.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velora::graph {

struct EquivalenceInput {
    // Whole arrays indexed by point number 1..N (index 0 unused): the untransformed x and y.
    std::span<const double> X;
    std::span<const double> Y;
    // The derivative already shown (index 1..N), or empty: then it is computed from X and Y.
    std::span<const double> Derivative;
    std::uint32_t N = 0;
    std::uint32_t MarkFirst = 1;  // the interval searched
    std::uint32_t MarkLast = 0;
    std::optional<double> Threshold;  // in place of an eighth of the extreme slope
};

struct EquivalencePoint {
    double Volume = 0.0;
    double PH = 0.0;
};

struct EquivalenceResult {
    bool Possible = false;  // fewer than 5 points, or x steps of 0, make a derivative impossible
    int Direction = 1;      // +1 rising curve, -1 falling
    // Up to ten: the first nine peaks and the last one.
    std::vector<EquivalencePoint> Points;
};

inline constexpr std::uint32_t EquivalenceMinimumPoints = 5;

EquivalenceResult FindEquivalence(const EquivalenceInput& in);

}  // namespace velora::graph
