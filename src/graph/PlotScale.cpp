/*
 * Builds the mapping between world and pixel from the frame's limits and the plot area.
 */
#include "graph/PlotScale.h"

namespace velora::graph {

PlotScale PlotScale::Make(double x0, double x1, double y0, double y1, const core::Viewport& view) {
    PlotScale s;
    s.xmin = x0;
    s.xmax = x1;
    s.ymin = y0;
    s.ymax = y1;
    s.Scaledifx = x1 - x0;
    s.Scaledify = y1 - y0;
    // Written as !(… >= 1e-20), the test also catches NaN. A degenerate span then counts as 1 wide
    // and raises its flag.
    if (!(std::fabs(s.Scaledifx) >= 1e-20) || !std::isfinite(s.Scaledifx)) {
        s.Scaledifx = 1.0;
        s.ZeroWidth = true;
    }
    if (!(std::fabs(s.Scaledify) >= 1e-20) || !std::isfinite(s.Scaledify)) {
        s.Scaledify = 1.0;
        s.ZeroHeight = true;
    }
    const double width = static_cast<double>(view.PlotWidth) - view.FrameMarginLeft;
    const double height = static_cast<double>(view.PlotHeight) - view.FrameMarginBottom;
    // The plot area minus its margin is used, at least 1 pixel. For example, 500 pixels over a
    // span of 10 gives 50 pixels per unit.
    s.ScalefaktorX = (width > 1 ? width : 1.0) / s.Scaledifx;
    s.ScalefaktorY = (height > 1 ? height : 1.0) / s.Scaledify;
    s.Left = view.PlotLeft + view.FrameMarginLeft;
    s.Top = view.PlotTop;
    return s;
}

}  // namespace velora::graph
