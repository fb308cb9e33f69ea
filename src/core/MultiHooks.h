#pragma once
// What a two- or several-instrument run needs from the table, the meter and continuous saving,
// which sit above the core.

#include <QString>
#include <cstdint>
#include <span>

#include "core/Slot.h"

namespace velora::core {

class AppState;

Q_DECLARE_LOGGING_CATEGORY(lcCycleSlots)

struct MultiHooks {
    // Row k of the run into the table: the date and time when on, t and one value per
    // instrument.
    Slot<void(AppState&, std::uint32_t k, double t, std::span<const double> values)> WriteRow{
        lcCycleSlots, "Multi.WriteRow", SlotSide::Logic};
    // "Gem tabel løbende": the table row just written is appended to the file.
    Slot<void(AppState&, std::uint32_t k)> AppendRow{lcCycleSlots, "Multi.AppendRow",
                                                     SlotSide::Logic};
    // The meter: one line per instrument.
    Slot<void(AppState&, std::span<const double> values)> ShowMeterLines{
        lcCycleSlots, "Multi.ShowMeterLines", SlotSide::Window};

    template <typename F>
    void ForEach(F&& f) {
        f(WriteRow), f(AppendRow), f(ShowMeterLines);
    }
};

}  // namespace velora::core
