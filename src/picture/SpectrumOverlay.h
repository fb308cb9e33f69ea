#pragma once
// What a graph with x "wave/nm" shows of the light: the rainbow along the axis or under the
// curve ("Spektrum"), and the lines of an element ("Linier:"). Drawn by the coordinate system
// and as an overlay, so every redraw, copy and page keeps them.

#include <QString>
#include <optional>
#include <vector>

#include "graph/DrawTarget.h"
#include "graph/PlotScale.h"

namespace velora::core {
class AppState;
}

namespace velora::picture {

// ColourSpectrumMode: the "Spektrum" button cycles off -> akse -> spektrum -> off.
enum ColourSpectrumCode : int { SpectrumOff = 0, SpectrumAxis = 1, SpectrumFill = 2 };

// The graph-side choices (not saved with a file).
struct SpectrumDisplay {
    int ColourSpectrumMode = SpectrumOff;
    int LineSpectrum = 0;  // the entry of "Linier:", 0 none
};

int NextColourSpectrumMode(int mode);
QString ColourSpectrumHint(int mode);  // " Vælg farvespektrum: " + "off" | "akse" | "spektrum"

// The twenty steps of each colour interval: [from, to) in nm with the colour of its middle.
struct SpectrumStep {
    double From = 0;
    double To = 0;
    double Middle = 0;
};
std::vector<SpectrumStep> SpectrumSteps();

// The y of graph 1 at x, linear between its points (in the order they are stored, so a
// spectrum running from red to blue works too); nullopt outside the points.
std::optional<double> CurveAt(const core::AppState& state, double x);

void DrawColourSpectrum(const core::AppState& state, const SpectrumDisplay& display,
                        graph::DrawTarget& target, const graph::PlotScale& scale, double y0);
void DrawElementLines(const core::AppState& state, const SpectrumDisplay& display,
                      graph::DrawTarget& target, const graph::PlotScale& scale);

}  // namespace velora::picture
