#include "graph/ui/GraphWiring.h"

#include "core/AppState.h"
#include "core/ui/GraphImage.h"
#include "core/ui/TDataForm.h"
#include "graph/GraphView.h"
#include "graph/ui/FLinie.h"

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
    window.SetHandler(core::Act::Format,
                      [&state, &window] { RunFormatDialog(state, &window); });
    view->Redraw();
    return view;
}

}  // namespace velora::graph::ui
