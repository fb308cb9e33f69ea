#pragma once
// The window half of the simulations: "&Halveringstid" and "&Poisson" of "&Simulation", the
// counting dialog, the Poisson overlay on the graph, and the ±√N bars and red bars drawn on
// the picture during a run.

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core
namespace velora::core::ui {
class MainWindow;
}
namespace velora::graph {
class GraphView;
}

namespace velora::simulations {
struct SimulationParts;
}
namespace velora::acquisition::ui {
class ApparatusWiring;
}

namespace velora::simulations::ui {

// Choosing a simulation takes the previous instrument's menu out of the main window.
void InstallSimulationWindow(core::AppState& state, core::ui::MainWindow& window,
                             graph::GraphView& graph, core::MeasurementCycle& cycle,
                             SimulationParts& parts, acquisition::ui::ApparatusWiring& apparatus);

}  // namespace velora::simulations::ui
