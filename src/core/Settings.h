#pragma once
// The school's settings, as read from "VELORA.INI" at start-up, and the locale's two
// separator characters.

#include <QChar>
#include <QString>
#include <cstdint>

#include "core/CheckedArray.h"

namespace velora::core {

inline constexpr int ApparatusNumberLimit = 198;  // catalogue numbers 1..198 can be configured
inline constexpr int ComPortCount = 8;            // COM1..COM8

struct Settings {
    QString StartFolder;                  // folder of the settings file and of the list files
    QChar ConfiguredSeparator{};          // SEPARATOR: ',' ';' or tab; null when not set
    QChar ListSeparator{u';'};            // between cells on the clipboard and in result lines
    QChar DecimalSeparator{u','};         // decimal character of the table, copies and ".CSV"
    std::uint16_t ApparatusListView = 1;  // VALGAPPARATNR, 1..8
    CheckedArray<std::uint8_t, ApparatusNumberLimit + 1> ApparatusEnabled;  // index 1..198
    CheckedArray<QString, ApparatusNumberLimit + 1> ApparatusDescription;
    std::uint16_t DefaultApparatus = 0;                      // DEFAULTAPPARAT; 0 = none
    std::uint8_t PortScanOff = 0;                            // SCANCOMOFF
    CheckedArray<std::uint8_t, ComPortCount + 1> ScanRange;  // index 1..8 (SCANCOMRANGE)
    QString InitialFolder;                                   // STI
    std::uint8_t SimulationOn = 0;                           // SIMULATION
    QString DefaultXName = QStringLiteral("t/s");            // XAKSENAVN
    CheckedArray<QString, ComPortCount + 1> ComPortPath;     // COMPORT; empty = not configured
    QString SoundDevice = QStringLiteral("default");         // LYDENHED: the ALSA device

    Settings() {
        ApparatusEnabled.Fill(1);
        ScanRange.Fill(1);
    }
};

}  // namespace velora::core
