#pragma once
// A full redraw of the graph onto a target: white background (a loaded picture stays), the
// coordinate system, the axis texts, every column that is on, error bars, the model curve and
// the overlays of the analysis tools.

#include <QStringList>
#include <functional>
#include <vector>

#include "graph/DrawTarget.h"
#include "graph/PlotScale.h"

namespace velora::core {
class AppState;
}

namespace velora::graph {

// Something that draws on the graph after the series: regression lines, tangents, pK lines,
// equivalence points, picture overlays, the Poisson overlay.
using OverlayPainter = std::function<void(const core::AppState&, DrawTarget&, const PlotScale&)>;

struct RedrawExtras {
    std::vector<OverlayPainter> Overlays;
    // Under a "wave/nm" axis: the colour band from the row of y0 (the axis or the frame bottom).
    std::function<void(DrawTarget&, const PlotScale&, double y0)> SpectrumBand;
};

struct Redrawn {
    PlotScale Scale;      // the scale drawn with
    QStringList Notices;  // for ShowFrameNotices, once the painter is done
};

// Redraw: area is the target's size in pixels; clear fills it white first (also done when there
// are no points, unless a picture file is the background). What the picture needs settled in the
// state (plot size, plotted range, scale, axis type, label factors, readout decimals) is settled
// before anything is painted, and nothing is shown to the user meanwhile.
Redrawn RedrawGraph(core::AppState& state, DrawTarget& target, QSize area, bool clear,
                    const RedrawExtras& extras);

}  // namespace velora::graph
