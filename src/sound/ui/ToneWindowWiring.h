#pragma once
// The window half of sound generation: the four generator items of "&Lydkort" become the tone
// generator, the beats, the amplitude measurement and the sweep.

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core
namespace velora::core::ui {
class MainWindow;
}

namespace velora::sound {
class ToneRuns;
}

namespace velora::sound::ui {

struct ToneMenuItems;

void InstallToneWindow(core::AppState& state, core::ui::MainWindow& window,
                       core::MeasurementCycle& cycle, ToneRuns& runs, const ToneMenuItems& items);

}  // namespace velora::sound::ui
