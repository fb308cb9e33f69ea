#pragma once
// What the main window knows about the session: its mode face, the chosen instrument, the task
// file. Plain data, so that the pure functions that compute menu and button states can read it.

#include <QString>
#include <cstdint>

#include "core/Codes.h"

namespace velora::core {

// The items of "&Menu for apparat" that depend on the chosen instrument.
struct InstrumentMenuItems {
    bool MeasureEnabled = true;         // "M&ål  ( t,f(t) ) ..."
    bool ViewContinuousVisible = true;  // "&Vis (t,f(t))..."
    bool MultiTableEnabled = true;      // "&Multitabel..."
    bool TerminalVisible = false;       // "&Terminal ..." of this menu
    bool TerminalEnabled = false;
    bool NewTimeHidden = false;  // instruments that count on their own clock

    bool operator==(const InstrumentMenuItems&) const = default;
};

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
    InstrumentMenuItems InstrumentItems;
    // The analysis panel shown on the empty face, for an instrument without a face of its own.
    bool InstrumentPanelShown = false;
    // False from the end of a run until the graph is saved or another task is loaded.
    bool TaskSaved = true;
    // A data-logger listing was read into the memo since the program started.
    bool LoggerListingInMemo = false;

    // The measuring face (its panel "Panel2") is shown while a run is prepared or running.
    bool MeasuringPanelShown() const { return PanelMode == ModeMeasuring; }
};

}  // namespace velora::core
