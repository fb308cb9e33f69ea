#pragma once
// The window half of the analysis tools: the commands of the tool panels, menus and pop-ups
// (each button shown pressed while its tool works), the overlay of stored lines, and the
// readout cross and pointer slots answered on the graph picture.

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

// Handlers and the overlay; the window and the view must outlive the state's use of them.
void InstallAnalysis(core::AppState& state, core::ui::MainWindow& window, GraphView& view);

// The mouse slots of the readout cross and the pointer.
void FillAnalysisWindowSlots(core::AppState& state, core::ui::MainWindow& window, GraphView& view);

}  // namespace velora::graph::ui
