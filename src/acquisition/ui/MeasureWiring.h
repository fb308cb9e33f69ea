#pragma once
// The window half of the measurement cycle: the commands of "&Menu for apparat" and of the
// measuring face ("Mål", "Stop", "Pause", "Tid", "Meter"), and the cycle's slots into the meter,
// the interval bar and the alarm tone.

#include <cstdint>
#include <optional>

#include "acquisition/FunctionChoice.h"

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core
namespace velora::core::ui {
class MainWindow;
}

namespace velora::acquisition::ui {

// Lives as long as the window (the composition root holds it).
class MeasureWiring {
  public:
    MeasureWiring(core::AppState& state, core::ui::MainWindow& window,
                  core::MeasurementCycle& cycle);
    MeasureWiring(const MeasureWiring&) = delete;
    MeasureWiring& operator=(const MeasureWiring&) = delete;

    // Fills the cycle's window slots: the meter, the interval bar and the alarm tone.
    void FillSlots();
    // Where the measurement dialog's function list and the instruments' preparations write.
    void UseFunctions(InstrumentFunctions functions) { m_functions.emplace(functions); }

  private:
    void OpenParameters(std::uint16_t runMode);
    void Start();
    void ToggleMeter();
    void ShowIntervalBar(int percent, bool yellow);

    core::AppState& m_state;
    core::ui::MainWindow& m_window;
    core::MeasurementCycle& m_cycle;
    std::optional<InstrumentFunctions> m_functions;
    int m_barPercent = -1;
    bool m_barYellow = false;
};

}  // namespace velora::acquisition::ui
