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
    state.Graphics.Font = image->font();
    view->SetPicture(&image->Picture(), [image](QRect area) {
        if (area.isEmpty()) {
            image->update();
        } else {
            image->update(area);
        }
    });
    window.SetHandler(core::Act::Format, [&state, &window] { RunFormatDialog(state, &window); });
    window.SetHandler(core::Act::ScaleAxes, [&state, &window] {
        if (RunScaleDialog(state, &window)) {
            window.Image()->SetTitle(state.Store.Title);
        }
    });
    window.SetHandler(core::Act::Autoscale, [&state] { AutoscaleAll(state); });
    window.SetHandler(core::Act::XAxisScale, [&state] { ScaleOneAxis(state, ScaleFirstAxis); });
    window.SetHandler(core::Act::YAxisScale, [&state] { ScaleOneAxis(state, ScaleSecondAxis); });
    window.SetHandler(core::Act::ResetAxes, [&state] { ResetAxes(state); });
    window.SetHandler(core::Act::DynamicAutoscale,
                      [&state] { state.Run.DynamicAutoscale = !state.Run.DynamicAutoscale; });
    window.SetHandler(core::Act::GraphSize,
                      [&window] { RunSizeDialog(&window, window.Image()->Picture().size()); });
    return view;
}

}  // namespace velora::graph::ui
