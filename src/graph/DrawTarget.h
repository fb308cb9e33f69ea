#pragma once
// What every drawing routine of the graph gets: the painter of the target (the screen picture, a
// printer page, an SVG document), whether not-xor overlays are possible on it, and the factor by
// which pen widths, marker sizes and margins grow on targets finer than the screen.

#include <QImage>
#include <QPainter>

#include "core/GraphState.h"
#include "graph/Colours.h"

namespace velora::graph {

struct DrawTarget {
    QPainter& Painter;
    bool Raster = true;  // an image: not-xor overlays can be drawn and removed again
    double Scale = 1.0;
    // The image behind the painter when it is one (and untransformed): simple markers are then
    // written as pixels, which is many times faster than stroking thousands of tiny lines.
    QImage* Image = nullptr;

    int Px(double pixels) const { return static_cast<int>(pixels * Scale + 0.5); }
    // A one-pixel pen on an image is a cosmetic pen (width 0): the fast path of the rasteriser.
    double PenWidth(double w) const { return Raster && w * Scale <= 1.0 ? 0.0 : w * Scale; }
};

// Pen style of a line type (0 solid .. 4 dash-dot-dot, 5 none).
Qt::PenStyle LinePenStyle(int lineType);

}  // namespace velora::graph
