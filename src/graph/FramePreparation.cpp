#include "graph/FramePreparation.h"

#include "core/AppState.h"
#include "core/MessageDialog.h"
#include "graph/LabelFormat.h"

namespace velora::graph {

namespace {

// Readouts get the decimals that tell two neighbouring pixels apart in a fixed reference picture
// of 580 x 448 pixels, not in the current picture, so resizing the window never changes the
// decimals of readouts, the table or a saved file.
constexpr double kReadoutPictureWidth = 580.0;
constexpr double kReadoutPictureHeight = 448.0;

std::int32_t ReadoutDecimals(double span, double pictureSize, double labelFactor) {
    const int e = DecimalExponent(span / pictureSize * labelFactor);
    return e < 0 ? -e : 0;
}

}  // namespace

FramePreparation PrepareFrame(const core::AppState& state, const PlotScale& scale) {
    const auto& g = state.Graphics;
    FramePreparation prepared;
    const bool logAxis = core::HasLogAxis(state.Store.AxisTransform);
    prepared.AxisType = logAxis ? std::uint16_t{core::AxisBox} : g.AxisType;
    prepared.GridType = logAxis ? std::uint16_t{core::GridNone} : g.GridType;
    if (scale.ZeroWidth)
        prepared.Notices << QStringLiteral("Scaledifx=0");
    if (scale.ZeroHeight)
        prepared.Notices << QStringLiteral("Scaledify=0");
    prepared.LabelFactorX = AxisExponent(g.Frame.xorigin + g.Frame.xunit).Factor;
    prepared.LabelFactorY = AxisExponent(g.Frame.yorigin + g.Frame.yunit).Factor;
    prepared.LabelDecimalsX =
        ReadoutDecimals(scale.Scaledifx, kReadoutPictureWidth, prepared.LabelFactorX);
    prepared.LabelDecimalsY =
        ReadoutDecimals(scale.Scaledify, kReadoutPictureHeight, prepared.LabelFactorY);
    return prepared;
}

void ApplyFramePreparation(core::AppState& state, const FramePreparation& prepared) {
    auto& g = state.Graphics;
    g.AxisType = prepared.AxisType;
    g.GridType = prepared.GridType;
    g.LabelFactorX = prepared.LabelFactorX;
    g.LabelFactorY = prepared.LabelFactorY;
    state.Analysis.LabelDecimalsX = prepared.LabelDecimalsX;
    state.Analysis.LabelDecimalsY = prepared.LabelDecimalsY;
}

void ShowFrameNotices(core::AppState& state, const QStringList& notices) {
    for (const QString& text : notices)
        core::MessageDialog(state, text, core::KindInformation, core::BtnOK);
}

}  // namespace velora::graph
