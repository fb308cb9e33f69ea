#pragma once
// The measurement cycle's state that the store's clear operations reset.

#include <QString>
#include <cstdint>

#include "core/CheckedArray.h"

namespace velora::core {

struct RunState {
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
