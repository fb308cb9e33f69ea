#pragma once
// Puts the measurement cycle into the main window: the commands of "&Menu for apparat" and of the
// measuring face ("Mål", "Stop", "Pause", "Tid", "Meter"), and the cycle's hooks into the graph,
// the table, the meter and the status bar.

#include <memory>

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core
namespace velora::core::ui {
class TDataForm;
}

namespace velora::acquisition::ui {

class MeasureWiring;

// The returned object holds what the handlers share; keep it as long as the window.
std::shared_ptr<MeasureWiring> InstallMeasurement(core::AppState& state,
                                                  core::ui::TDataForm& window,
                                                  core::MeasurementCycle& cycle);

}  // namespace velora::acquisition::ui
