/*
 * Finds the range of k that puts origin + k * step inside [lo, hi] by division rather than by
 * stepping, and LatticeValues expands that range into values only when their count fits the
 * caller's limit.
 */
#include "graph/Ticks.h"

#include <cmath>

namespace velora::graph {

TickRange LatticeRange(double origin, double step, double lo, double hi) {
    TickRange r;
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(origin) || !std::isfinite(lo) ||
        !std::isfinite(hi) || hi < lo) {
        return r;
    }
    // A step that cannot move a value of this size gives no lattice.
    const double scale = std::fmax(std::fabs(origin), std::fmax(std::fabs(lo), std::fabs(hi)));
    // For scale 1e17 and step 1, 1e17 + 1 equals 1e17, so the range stays empty.
    if (scale + step == scale)
        return r;
    // The 1e-9 slack keeps a bound that lies on the lattice up to rounding: a quotient of
    // 2.0000000001 still gives first = 2.
    const double first = std::ceil((lo - origin) / step - 1e-9);
    const double last = std::floor((hi - origin) / step + 1e-9);
    // This bound keeps k where doubles hold exact integers, so the casts to long long below are
    // defined.
    if (!(first <= last) || std::fabs(first) > 9e15 || std::fabs(last) > 9e15)
        return r;
    r.First = static_cast<long long>(first);
    r.Last = static_cast<long long>(last);
    return r;
}

std::vector<double> LatticeValues(double origin, double step, double lo, double hi, int limit) {
    std::vector<double> values;
    const TickRange r = LatticeRange(origin, step, lo, hi);
    // When more than limit values would be needed, none are returned; the list is never cut short.
    if (r.Count() == 0 || r.Count() > limit)
        return values;
    values.reserve(static_cast<std::size_t>(r.Count()));
    for (long long k = r.First; k <= r.Last; ++k)
        values.push_back(origin + static_cast<double>(k) * step);
    return values;
}

}  // namespace velora::graph
