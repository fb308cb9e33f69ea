#pragma once
// Puts the graph engine into the main window: the engine draws into the window's picture and the
// graph's own commands get their handlers. The composition root fills the graph slots with it.

#include <memory>

namespace velora::core {
class AppState;
namespace ui {
class MainWindow;
}
}  // namespace velora::core

namespace velora::graph {
class GraphView;
}

namespace velora::graph::ui {

// The returned view must live as long as the window, and the graph slots be emptied first.
std::unique_ptr<GraphView> InstallGraph(core::AppState& state, core::ui::MainWindow& window);

}  // namespace velora::graph::ui
