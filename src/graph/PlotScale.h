#pragma once
// The mapping between world values and pixels of the plot area. Pixels are computed in double
// and rounded to the nearest integer, ties to even; values far outside the picture are clamped
// to a guard band, so zooming in on far-away data never overflows or hangs.

#include <cmath>
#include <optional>

#include "core/GraphState.h"

namespace velora::graph {

inline constexpr double PixelGuard = 100000.0;

struct PlotScale {
    double xmin = 0, xmax = 1, ymin = 0, ymax = 1;
    double Scaledifx = 1, Scaledify = 1;
    double ScalefaktorX = 1, ScalefaktorY = 1;
    int Left = 0;            // PlotLeft + FrameMarginLeft
    int Top = 0;             // PlotTop
    bool ZeroWidth = false;  // the frame was empty across: drawn as if 1 wide
    bool ZeroHeight = false;

    // SetScale: from the frame's limits and the plot area; box axes leave margins for labels.
    static PlotScale Make(double x0, double x1, double y0, double y1, const core::Viewport& view);

    int PixelX(double x) const { return Round(((x - xmin) * ScalefaktorX) + Left); }
    int PixelY(double y) const { return Round(((ymax - y) * ScalefaktorY) + Top); }
    double PixelXf(double x) const { return Clamp((x - xmin) * ScalefaktorX + Left); }
    double PixelYf(double y) const { return Clamp((ymax - y) * ScalefaktorY + Top); }
    double WorldX(double px) const { return (px - Left) / ScalefaktorX + xmin; }
    double WorldY(double py) const { return ymax - (py - Top) / ScalefaktorY; }

    static double Clamp(double v) {
        if (std::isnan(v))
            return 0.0;
        return v < -PixelGuard ? -PixelGuard : (v > PixelGuard ? PixelGuard : v);
    }
    // Nearest integer, ties to even (2.5 -> 2, 3.5 -> 4), after clamping.
    static int Round(double v) { return static_cast<int>(std::nearbyint(Clamp(v))); }
};

}  // namespace velora::graph
