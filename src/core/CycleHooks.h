#pragma once
// What the measurement cycle needs from the graph, table, meter, sound and file subsystems, which
// sit above the core. Each is a slot (core/Slot.h): an empty one is skipped, so the cycle runs
// headless.

#include <QString>
#include <cstdint>

#include "core/Slot.h"

namespace velora::core {

class AppState;

Q_DECLARE_LOGGING_CATEGORY(lcCycleSlots)

struct CycleHooks {
    // Axes for a new run (the graph engine's run-start scaling); at preparation and start.
    Slot<void(AppState&)> PrepareRunAxes{lcCycleSlots, "Cycle.PrepareRunAxes", SlotSide::Logic};
    // Dynamic autoscale after point n when "Dyn." is checked.
    Slot<void(AppState&, std::uint32_t n)> AutoscaleAfterPoint{
        lcCycleSlots, "Cycle.AutoscaleAfterPoint", SlotSide::Logic};
    // Point k of the run into the table's row k (x, y and the extra values).
    Slot<void(AppState&, std::uint32_t k)> WriteTableRow{lcCycleSlots, "Cycle.WriteTableRow",
                                                         SlotSide::Logic};
    // The meter window's text for a new reading, and hiding the window at the end of a run.
    Slot<void(AppState&, double value)> ShowMeterValue{lcCycleSlots, "Cycle.ShowMeterValue",
                                                       SlotSide::Window};
    Slot<void(AppState&)> HideMeter{lcCycleSlots, "Cycle.HideMeter", SlotSide::Window};
    // The interval bar in the x field: percent of the interval passed; yellow while paused or
    // invalid.
    Slot<void(AppState&, int percent, bool yellow)> ShowIntervalBar{
        lcCycleSlots, "Cycle.ShowIntervalBar", SlotSide::Window};
    // The alarm tone (440 Hz, 10 ms).
    Slot<void(AppState&)> AlarmTone{lcCycleSlots, "Cycle.AlarmTone", SlotSide::Window};
    // Continuous saving: asks the file name and writes the header (false: cancelled or failed),
    // appends point k once it is stored, and closes the file at the end of the run.
    Slot<bool(AppState&)> StartContinuousSave{lcCycleSlots, "Cycle.StartContinuousSave",
                                              SlotSide::Logic};
    Slot<void(AppState&, std::uint32_t k)> AppendContinuousRow{
        lcCycleSlots, "Cycle.AppendContinuousRow", SlotSide::Logic};
    Slot<void(AppState&)> EndContinuousSave{lcCycleSlots, "Cycle.EndContinuousSave",
                                            SlotSide::Logic};
    // The table form of a several-instrument table run ("Gem tabel løbende som..."); rows follow
    // through the table's own writer, EndContinuousSave closes it.
    Slot<bool(AppState&)> StartContinuousTableSave{lcCycleSlots, "Cycle.StartContinuousTableSave",
                                                   SlotSide::Logic};
    // What a tick does for the kinds other than the timed reading, one slot a kind; an empty
    // one leaves the tick doing nothing.
    // Kind 25: the sound card's recording, polled until it is complete.
    Slot<void(AppState&)> CaptureTick{lcCycleSlots, "Cycle.CaptureTick", SlotSide::Logic};
    // A run was prepared: its data belong to no file until they are saved.
    Slot<void(AppState&)> NewRunData{lcCycleSlots, "Cycle.NewRunData", SlotSide::Logic};
    // The last step of every run's end: the window's own views of the finished curve (the
    // spectrum picture's colour band comes back).
    Slot<void(AppState&)> RunEnded{lcCycleSlots, "Cycle.RunEnded", SlotSide::Window};

    template <typename F>
    void ForEach(F&& f) {
        f(PrepareRunAxes), f(AutoscaleAfterPoint), f(WriteTableRow), f(ShowMeterValue);
        f(HideMeter), f(ShowIntervalBar), f(AlarmTone), f(StartContinuousSave);
        f(AppendContinuousRow), f(EndContinuousSave), f(StartContinuousTableSave);
        f(CaptureTick), f(NewRunData), f(RunEnded);
    }
};

}  // namespace velora::core
