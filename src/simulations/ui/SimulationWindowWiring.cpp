/*
 * Connects the simulations to the main window and the graph. It adds the Poisson overlay and fills
 * the counter's drawing hooks so the logic half can paint a ±√N bar or red bars over the picture.
 * It also sets the half-life and Poisson handlers. Each handler first runs the shared begin step,
 * which asks before replacing data and drops the old instrument's menu if the apparatus number
 * changed. It then shows CountingDialog, may run the whole simulation at once, and finally shows
 * the face.
 */
#include "simulations/ui/SimulationWindowWiring.h"

#include <QPainter>
#include <cmath>

#include "acquisition/ui/ApparatusWiring.h"
#include "core/AppState.h"
#include "core/StoreOperations.h"
#include "core/ui/MainWindow.h"
#include "graph/Colours.h"
#include "graph/GraphView.h"
#include "simulations/PoissonOverlay.h"
#include "simulations/SimulationRuns.h"
#include "simulations/SimulationWiring.h"
#include "simulations/ui/CountingDialog.h"

namespace velora::simulations::ui {

namespace {

using core::Act;

// Draws a vertical bar from y - √y to y + √y at point n of series 1, in that series' marker
// colour. For example, y = 16 gives a bar from 12 to 20.
void DrawSpreadBar(const core::AppState& state, graph::DrawTarget& target,
                   const graph::PlotScale& scale, std::uint32_t n) {
    const double y = state.Store.YData[1][n];
    // A zero or negative count gets a bar of zero length instead of a square root of a negative
    // number.
    const double r = y > 0 ? std::sqrt(y) : 0.0;
    const double x = scale.PixelXf(state.Store.XData[n]);
    QPainter& p = target.Painter;
    // save and restore keep this pen from leaking into later painting.
    p.save();
    p.setPen(QPen(graph::ToQColor(state.Graphics.Styles.MarkerColour[1]), target.PenWidth(1)));
    p.drawLine(QPointF(x, scale.PixelYf(y - r)), QPointF(x, scale.PixelYf(y + r)));
    p.restore();
}

void DrawGrownBars(const std::vector<GrownBar>& bars, graph::DrawTarget& target,
                   const graph::PlotScale& scale) {
    QPainter& p = target.Painter;
    p.save();
    p.setPen(QPen(Qt::red, target.PenWidth(2)));
    // Each bar is given in data coordinates and mapped to pixels through the current scale.
    for (const GrownBar& b : bars) {
        const double x = scale.PixelXf(b.X);
        p.drawLine(QPointF(x, scale.PixelYf(b.From)), QPointF(x, scale.PixelYf(b.To)));
    }
    p.restore();
}

}  // namespace

void InstallSimulationWindow(core::AppState& state, core::ui::MainWindow& window,
                             graph::GraphView& graph, core::MeasurementCycle& cycle,
                             SimulationParts& parts, acquisition::ui::ApparatusWiring& apparatus) {
    // The simulated ratemeter replaces whatever instrument was chosen, and its menu with it.
    // A new counting run replaces the data on the graph: unsaved ones are asked about first.
    const auto begin = [&state, &parts, &apparatus](auto step) {
        if (!core::MayReplaceData(state))
            return false;
        // The apparatus number is read before the step, so a switch to the simulated ratemeter can
        // be detected and the old menu removed.
        const int previous = state.Shell.ApparatusNumber;
        step(state, parts.Counting);
        if (previous != state.Shell.ApparatusNumber)
            apparatus.RemoveMenuOf(previous);
        return true;
    };
    graph.AddOverlay(DrawPoissonOverlay);
    // The point index is captured by value and handed to DrawSpreadBar when the graph paints over
    // its picture.
    parts.Drawing.SpreadBar = [&graph](core::AppState&, std::uint32_t n) {
        graph.PaintOver([n](const core::AppState& s, graph::DrawTarget& t,
                            const graph::PlotScale& scale) { DrawSpreadBar(s, t, scale, n); });
    };
    parts.Drawing.GrownBars = [&graph](core::AppState&, const std::vector<GrownBar>& bars) {
        graph.PaintOver([&bars](const core::AppState&, graph::DrawTarget& t,
                                const graph::PlotScale& scale) { DrawGrownBars(bars, t, scale); });
    };
    window.SetHandler(Act::HalfLife, [&state, &window, &cycle, &parts, begin] {
        if (!begin(BeginHalfLife))
            return;
        CountingDialog dialog(state, parts.Counting, cycle, &window);
        dialog.exec();
        // exec's result is not checked here because RunAtOnce already returns false for a
        // cancelled dialog.
        if (dialog.RunAtOnce())
            RunAtOnce(state, cycle, parts.Counting);
        window.ShowFace();
    });
    window.SetHandler(Act::Poisson, [&state, &window, &cycle, &parts, begin] {
        if (!begin(BeginPoisson))
            return;
        CountingDialog dialog(state, parts.Counting, cycle, &window);
        if (dialog.exec() == QDialog::Accepted) {
            // The histogram is set up and redrawn only after OK, so a cancelled Poisson dialog
            // leaves the graph as it was.
            SetUpHistogram(state, parts.Counting);
            state.Graph().Redraw();
            if (dialog.RunAtOnce())
                RunAtOnce(state, cycle, parts.Counting);
        }
        window.ShowFace();
    });
}

}  // namespace velora::simulations::ui
