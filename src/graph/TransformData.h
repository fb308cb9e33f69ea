#pragma once
// "Diff - ln": the shown values replaced by their natural or decimal logarithm (per axis) or by
// the smoothed derivative, always computed from the untransformed copies XRaw/YRaw, which stay
// the stored truth.

#include <cstdint>
#include <span>

namespace velora::core {
class AppState;
}

namespace velora::graph {

// The derivative of one column: D from the central difference quotients (one-sided at the two
// ends), averaged over the spans 1..min(width, i - 1, n - i); xd the abscissae the quotients
// belong to. x, y, d and xd are whole arrays indexed by point number 1..n.
void Differentiate(std::span<const double> x, std::span<const double> y, std::uint32_t n, int width,
                   std::span<double> d, std::span<double> xd);

// The index before the last x step (x[i] - x[i - 1], i = 2..n) that does not exceed 1e-6; 0
// when the first-axis values rise strictly.
std::uint32_t LastFlatStep(std::span<const double> x, std::uint32_t n);

// The values of TransformData without the autoscale that follows it (the command line has no
// picture to scale).
struct TransformOutcome {
    bool Refused = false;  // told the user; the data are shown untransformed
    bool Changed = false;  // the transform or the width is not what it was
};
TransformOutcome TransformValues(core::AppState& state, std::uint16_t t, std::uint16_t width);

// TransformData: applies transform t (AxisTransform) and smoothing width to every column that is
// on. A refusal (flat x steps for the derivative, values <= 0 for a logarithm) tells the user,
// sets OperationFailed and shows the data untransformed. Autoscales when the transform or the
// width changed.
void TransformData(core::AppState& state, std::uint16_t t, std::uint16_t width);

// The dialog's choice as AxisTransform: first axis and second axis 0 linear, 1 ln, 2
// logarithmic; derivative replaces both.
std::uint16_t TransformCode(int firstAxis, int secondAxis, bool derivative);

// OK of "Diff - ln": the axis type and grid a logarithmic axis needs, then TransformData when the
// transform or the width changed.
void ApplyDiffLn(core::AppState& state, std::uint16_t t, std::uint16_t width);

}  // namespace velora::graph
