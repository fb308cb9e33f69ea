#pragma once
// The scroll bars of the titration model window as values: a concentration bar runs 0..32000
// and gives position / (50000 * fine) mol/L; a pK bar runs 0..1500 in hundredths, 1500 being
// "off". A pK bar is held between its neighbours so that a substance's values stay rising.

#include <algorithm>
#include <array>
#include <cmath>

#include "core/TitrationSettings.h"

namespace velora::graph {

inline constexpr int ConcBarMax = 32000;
inline constexpr int PkBarMax = 1500;

inline double ConcOfBar(int position, double fine) {
    return position / (50000.0 * fine);
}
inline int BarOfConc(double c, double fine) {
    return static_cast<int>(std::clamp(std::round(c * 50000.0 * fine), 0.0, double{ConcBarMax}));
}
inline double PkOfBar(int position) {
    return position / 100.0;
}
inline int BarOfPk(double pk) {
    return static_cast<int>(std::clamp(std::round(pk * 100.0), 0.0, double{PkBarMax}));
}
// Bar m (1..4) moved to position, with the positions of all four bars: where it may stand.
inline int HeldBetweenNeighbours(const std::array<int, core::PkCount + 1>& bars, int m,
                                 int position) {
    if (m > 1)
        position = std::max(position, bars[static_cast<std::size_t>(m - 1)]);
    if (m < core::PkCount)
        position = std::min(position, bars[static_cast<std::size_t>(m + 1)]);
    return position;
}

}  // namespace velora::graph
