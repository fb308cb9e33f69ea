#pragma once
// Positions on an axis that lie on the lattice origin + k * step. The range of k is computed
// directly, so an origin far outside the frame costs nothing, and a step too small to move the
// value gives no positions instead of an endless loop.

#include <vector>

namespace velora::graph {

struct TickRange {
    long long First = 0;
    long long Last = -1;  // empty when Last < First
    long long Count() const { return Last >= First ? Last - First + 1 : 0; }
};

// k with lo <= origin + k * step <= hi; empty for step <= 0, non-finite input or no room.
TickRange LatticeRange(double origin, double step, double lo, double hi);

// The lattice values in [lo, hi], at most limit of them (none when more would be needed).
std::vector<double> LatticeValues(double origin, double step, double lo, double hi, int limit);

}  // namespace velora::graph
