#pragma once
// Puts the graph engine into the main window: the engine draws into the window's picture and
// becomes the program's graph view; the graph's own commands get their handlers.

#include <memory>

namespace velora::core {
class AppState;
namespace ui {
class TDataForm;
}
}  // namespace velora::core

namespace velora::graph {
class GraphView;
}

namespace velora::graph::ui {

// The returned view must live as long as the window and the state.
std::unique_ptr<GraphView> InstallGraph(core::AppState& state, core::ui::TDataForm& window);

}  // namespace velora::graph::ui
