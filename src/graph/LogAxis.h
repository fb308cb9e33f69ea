#pragma once
// A logarithmic axis on the box frame: full lines at 1..9 times each power of ten, the powers
// labelled in bold, the digits in a smaller font where there is room, short ticks between.
// The axis stores decimal logarithms as its limits.

#include "graph/DrawTarget.h"
#include "graph/PlotScale.h"

namespace velora::core {
class AppState;
}

namespace velora::graph {

enum class LogAxisSide { Bottom, Left };

inline constexpr int MaxLogDecades = 60;  // a wider range draws only its first decades

void DrawLogAxis(const core::AppState& state, DrawTarget& target, const PlotScale& scale,
                 LogAxisSide side, int tickLength);

// The label of a power of ten: 1, 10, 100, 0,1 ... (fixed notation, no trailing zeros).
QString DecadeLabel(int exponent, QChar decimal);

}  // namespace velora::graph
