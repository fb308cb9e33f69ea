#pragma once
// What a frame needs settled in the state before it is drawn, worked out from the state alone so
// that drawing never changes it: a logarithmic axis forces the box and no grid, the power of ten
// at the axis ends and the decimals of readouts follow the frame, and a frame without width or
// height is reported to the user once the picture is drawn.

#include <QStringList>
#include <cstdint>

#include "core/Codes.h"
#include "graph/PlotScale.h"

namespace velora::core {
class AppState;
}

namespace velora::graph {

struct FramePreparation {
    std::uint16_t AxisType = core::AxisCross;
    std::uint16_t GridType = core::GridNone;
    double LabelFactorX = 1.0;
    double LabelFactorY = 1.0;
    std::int32_t LabelDecimalsX = 0;
    std::int32_t LabelDecimalsY = 0;
    QStringList Notices;  // to show once painting is over
};

FramePreparation PrepareFrame(const core::AppState& state, const PlotScale& scale);

// Puts the prepared values into the graph set and the analysis state; shows nothing.
void ApplyFramePreparation(core::AppState& state, const FramePreparation& prepared);

// The notices of a redraw, as plain messages; call it when no painter is open on the picture.
void ShowFrameNotices(core::AppState& state, const QStringList& notices);

}  // namespace velora::graph
