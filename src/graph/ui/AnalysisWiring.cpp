/*
 * Wires the main window's analysis actions to their dialogs and searches, and adds the analysis
 * overlay to the graph view. Each action goes through Handle, which shows its buttons pressed
 * while the work runs. The mouse slots for the readout cross and the pointer are filled with calls
 * into the view and the window.
 */
#include "graph/ui/AnalysisWiring.h"

#include <QAbstractButton>
#include <QCursor>
#include <vector>

#include "core/AppState.h"
#include "core/ui/GraphImage.h"
#include "core/ui/MainWindow.h"
#include "graph/AnalysisCommands.h"
#include "graph/AnalysisOverlay.h"
#include "graph/GraphView.h"
#include "graph/Readout.h"
#include "graph/ui/DiffLnDialog.h"
#include "graph/ui/IntegralDialog.h"
#include "graph/ui/PointsOnOffDialog.h"
#include "graph/ui/RegressionDialog.h"
#include "graph/ui/TangentDialog.h"

namespace velora::graph::ui {

namespace {

template <typename F>
void Handle(core::ui::MainWindow& window, core::Act a, F work) {
    // The window is captured by reference, so it must outlive its handlers.
    window.SetHandler(a, [&window, a, work] {
        // The buttons are looked up at each press, so buttons added later are pressed down too.
        const std::vector<QAbstractButton*> buttons = window.ButtonsOf(a);
        for (QAbstractButton* b : buttons)
            b->setDown(true);
        // Runs synchronously between pressing and releasing the buttons, so they stay down for as
        // long as a dialog is open.
        work();
        for (QAbstractButton* b : buttons)
            b->setDown(false);
    });
}

}  // namespace

void InstallAnalysis(core::AppState& state, core::ui::MainWindow& window, GraphView& view) {
    view.AddOverlay(DrawAnalysisOverlay);
    QWidget* parent = &window;
    Handle(window, core::Act::LinearRegression,
           [&state, parent] { RunRegressionDialog(state, parent); });
    Handle(window, core::Act::RegressionOnOff,
           [&state, parent] { RunPointsOnOffDialog(state, parent); });
    Handle(window, core::Act::DiffLn, [&state, parent] { RunDiffLnDialog(state, parent); });
    Handle(window, core::Act::Integral, [&state, parent] { RunIntegralDialog(state, parent); });
    Handle(window, core::Act::Tangent, [&state, parent] { RunTangentDialog(state, parent); });
    Handle(window, core::Act::Maximum,
           [&state] { NextExtremum(state, ExtremumKind::Maximum, SearchEnd::GoOnFromStart); });
    Handle(window, core::Act::Minimum,
           [&state] { NextExtremum(state, ExtremumKind::Minimum, SearchEnd::GoOnFromStart); });
    Handle(window, core::Act::ZeroPoint, [&state] { NextZero(state, SearchEnd::GoOnFromStart); });
    Handle(window, core::Act::Mean, [&state] { MeanValue(state); });
}

void FillAnalysisWindowSlots(core::AppState& state, core::ui::MainWindow& window, GraphView& view) {
    auto& mouse = state.Mouse();
    mouse.XorCross.Fill([&view](double x, double y) {
        // The cross is painted over the picture at the world point it is given, using the scale
        // current at painting time.
        view.PaintOver([x, y](const core::AppState&, DrawTarget& target, const PlotScale& scale) {
            DrawReadoutCrossFigure(target, scale, x, y);
        });
    });
    mouse.PlacePointer.Fill([&window, &view](double x, double y) {
        // Converts world coordinates to image pixels with the view's current scale, then to screen
        // coordinates through the image widget.
        const QPoint pixel(view.Scale().PixelX(x), view.Scale().PixelY(y));
        QCursor::setPos(window.Image()->mapToGlobal(pixel));
    });
    mouse.RemoveReadoutCross.Fill([&state] { ParkCross(state); });
    mouse.DrawReadoutCross.Fill([&state] { UnparkCross(state); });
}

}  // namespace velora::graph::ui
