#pragma once
// The window half of the titration tools: "Model" and "&Titrerkurver" open the model window (or
// take the model off the data again), "ækv." finds or hides the equivalence points, "popula"
// fills the table, and the pK and equivalence lines are drawn as an overlay of every redraw.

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

// The handlers live as long as the window.
void InstallTitration(core::AppState& state, core::ui::MainWindow& window, GraphView& view);

}  // namespace velora::graph::ui
