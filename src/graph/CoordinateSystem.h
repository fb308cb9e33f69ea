#pragma once
// The coordinate system of the graph: cross or box axes with ticks, labels and the power of ten
// at the axis ends, logarithmic axes, the grid, the alarm lines and the axis texts.

#include <functional>

#include "graph/DrawTarget.h"
#include "graph/PlotScale.h"

namespace velora::core {
class AppState;
}

namespace velora::graph {

// SetScale for the current frame: box axes (and logarithmic axes, which force the box) leave
// margins for the labels; with both axes logarithmic the frame is made isotropic first (and
// stored so).
PlotScale SetScale(core::AppState& state, double targetScale = 1.0);

// Draws axes, ticks, labels, grid and alarm lines as the state has them; the axis type, grid and
// label factors are settled beforehand (PrepareFrame). The band of colours under a "wave/nm"
// axis is painted by spectrumBand when given (its argument is the lower edge value).
void DrawCoordinateSystem(
    const core::AppState& state, DrawTarget& target, const PlotScale& scale,
    const std::function<void(DrawTarget&, const PlotScale&, double)>& spectrumBand = {});

// The axis names at the axes (cross axes) or under the frame (box axes).
void DrawAxisTexts(const core::AppState& state, DrawTarget& target, const PlotScale& scale,
                   const QString& xText, const QString& yText);

}  // namespace velora::graph
