/*
 * Creates the GraphView for the state, points it at the main window's picture, and installs the
 * handlers of the format, scaling, autoscale and size commands. Each command that changes the axes
 * calls the AxesRescaled hook afterwards, if one is set. The returned view belongs to the caller.
 * The handlers hold the state and window by reference, so both must outlive them.
 */
#include "graph/ui/GraphWiring.h"

#include "core/AppState.h"
#include "core/ui/GraphImage.h"
#include "core/ui/MainWindow.h"
#include "graph/GraphView.h"
#include "graph/Scaling.h"
#include "graph/ui/AxesDialog.h"
#include "graph/ui/GraphSizeDialog.h"
#include "graph/ui/StyleDialog.h"

namespace velora::graph::ui {

std::unique_ptr<GraphView> InstallGraph(core::AppState& state, core::ui::MainWindow& window) {
    auto view = std::make_unique<GraphView>(state);
    core::ui::GraphImage* image = window.Image();
    // The state takes the picture widget's font before the view is set up.
    state.Graphics.Font = image->font();
    // The view reports a changed area; an empty rectangle repaints the whole picture.
    view->SetPicture(&image->Picture(), [image](QRect area) {
        if (area.isEmpty()) {
            image->update();
        } else {
            image->update(area);
        }
    });
    window.SetHandler(core::Act::Format, [&state, &window] { RunFormatDialog(state, &window); });
    // AnalysisHooks may have no AxesRescaled set; the test skips the call then.
    const auto rescaled = [&state] {
        if (state.AnalysisHooks().AxesRescaled)
            state.AnalysisHooks().AxesRescaled();
    };
    window.SetHandler(core::Act::ScaleAxes, [&state, &window, rescaled] {
        if (RunScaleDialog(state, &window)) {
            // The picture's title is updated only when OK applied the dialog.
            window.Image()->SetTitle(state.Store.Title);
            rescaled();
        }
    });
    window.SetHandler(core::Act::Autoscale, [&state, rescaled] {
        AutoscaleAll(state);
        rescaled();
    });
    window.SetHandler(core::Act::XAxisScale, [&state, rescaled] {
        ScaleOneAxis(state, ScaleFirstAxis);
        rescaled();
    });
    window.SetHandler(core::Act::YAxisScale, [&state, rescaled] {
        ScaleOneAxis(state, ScaleSecondAxis);
        rescaled();
    });
    window.SetHandler(core::Act::ResetAxes, [&state, rescaled] {
        ResetAxes(state);
        rescaled();
    });
    // This only flips the flag; nothing is redrawn here.
    window.SetHandler(core::Act::DynamicAutoscale,
                      [&state] { state.Run.DynamicAutoscale = !state.Run.DynamicAutoscale; });
    window.SetHandler(core::Act::GraphSize,
                      [&window] { RunSizeDialog(&window, window.Image()->Picture().size()); });
    return view;
}

}  // namespace velora::graph::ui
