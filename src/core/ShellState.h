#pragma once
// What the main window knows about the session: its mode face, the chosen instrument, the task
// file. Plain data, so that the pure functions that compute menu and button states can read it.

#include <QString>
#include <cstdint>

#include "core/Codes.h"

namespace velora::core {

struct ShellState {
    std::uint16_t PanelMode = ModeNone;    // PanelModeCode: the mode face that is shown
    std::uint16_t RunMode = RunModeTimed;  // RunModeCode
    bool ShowStartHint = true;
    std::uint8_t HintTarget = 0;
    std::uint8_t PictureShown = 0;
    std::uint8_t SimulationOn = 0;
    std::uint8_t InstrumentConnected = 0;
    std::uint16_t ApparatusNumber = 0;  // catalogue number; 199 two, 198 several instruments
    QString FileName;
    QString StartDirectory;
    QString OwnerLine = QStringLiteral("Dataopsamling og analyse");
    bool InstrumentMenuEnabled = false;  // "&Menu for apparat"
    QString InstrumentMenuCaption = QStringLiteral("&Menu for apparat");
    // False from the end of a run until the graph is saved or another task is loaded.
    bool TaskSaved = true;
    // A data-logger listing was read into the memo since the program started.
    bool LoggerListingInMemo = false;

    // The measuring face (its panel "Panel2") is shown while a run is prepared or running.
    bool MeasuringPanelShown() const { return PanelMode == ModeMeasuring; }
};

}  // namespace velora::core
