#pragma once
// What the measurement cycle needs from the graph, table, meter and sound subsystems, which sit
// above the core. Each is optional: an empty function is skipped, so the cycle runs headless.

#include <QString>
#include <cstdint>
#include <functional>

namespace velora::core {

class AppState;

struct CycleHooks {
    // Axes for a new run (the graph engine's run-start scaling); at preparation and start.
    std::function<void(AppState&)> PrepareRunAxes;
    // Dynamic autoscale after point n when "Dyn." is checked.
    std::function<void(AppState&, std::uint32_t n)> AutoscaleAfterPoint;
    // Point k of the run into the table's row k (x, y and the extra values).
    std::function<void(AppState&, std::uint32_t k)> WriteTableRow;
    // The meter window's text for a new reading, and hiding the window at the end of a run.
    std::function<void(AppState&, double value)> ShowMeterValue;
    std::function<void(AppState&)> HideMeter;
    // The interval bar in xPanel: percent of the interval passed; yellow while paused or invalid.
    std::function<void(AppState&, int percent, bool yellow)> ShowIntervalBar;
    // The alarm tone (440 Hz, 10 ms).
    std::function<void(AppState&)> AlarmTone;
    // Continuous saving: asks the file name and writes the header (false: cancelled or failed),
    // appends point k once it is stored, and closes the file at the end of the run.
    std::function<bool(AppState&)> StartContinuousSave;
    std::function<void(AppState&, std::uint32_t k)> AppendContinuousRow;
    std::function<void(AppState&)> EndContinuousSave;
};

}  // namespace velora::core
