#include "graph/ui/GraphWiring.h"

#include "core/AppState.h"
#include "core/ui/GraphImage.h"
#include "core/ui/TDataForm.h"
#include "graph/GraphView.h"
#include "graph/Scaling.h"
#include "graph/ui/FLinie.h"
#include "graph/ui/FScale.h"
#include "graph/ui/Size.h"

namespace velora::graph::ui {

std::unique_ptr<GraphView> InstallGraph(core::AppState& state, core::ui::TDataForm& window) {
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
    state.InstallGraph(*view);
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
    view->Redraw();
    return view;
}

}  // namespace velora::graph::ui
