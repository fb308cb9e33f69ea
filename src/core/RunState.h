#pragma once
// The measurement cycle's state that the store's clear operations reset.

#include <QString>
#include <cstdint>

#include "core/CheckedArray.h"

namespace velora::core {

struct RunState {
    bool TimerEnabled = false;           // Timer1 runs: a measurement is going on
    std::uint16_t AcquisitionKind = 0;  // what each tick does; 0 none or the timed reading
    bool MeterOn = false;
    bool Paused = false;
    bool DynamicAutoscale = false;  // "Dyn.": rescale when a new point leaves the frame
    double Interval = 1.0;           // seconds between readings
    bool Averaging = false;          // readings are averaged over the interval
    double TimeOrigin = 0.0;  // the run's time origin
    // Bookkeeping of the table-measurement modes: which of eight columns are used, and their texts.
    CheckedArray<std::uint8_t, 8> TableModeColumnOn;
    CheckedArray<QString, 8> TableModeColumnText;

    void ClearTableModeBookkeeping() {
        TableModeColumnOn.Fill(0);
        TableModeColumnText.Fill(QString());
    }
};

}  // namespace velora::core
