#pragma once
// What the main window hands to subsystems that are built above it: the measurement cycle's
// tick and stop, opening a task file, choosing an instrument, and the model-function dialog.
// The defaults do nothing; each subsystem installs its own in AppState.

#include <QString>

#include "core/KeyMap.h"

namespace velora::core {

class AppState;

class IRunControl {
  public:
    virtual ~IRunControl() = default;
    virtual void Tick(AppState&) {}
    // "Stop" (also from the stop-first guard): the default just stops the timer.
    virtual void StopRun(AppState& state);
};

class ITaskHooks {
  public:
    virtual ~ITaskHooks() = default;
    // Opens a task file as "&Hent Opgave ..." does; false when it could not be opened.
    virtual bool OpenTaskFile(AppState&, const QString&) { return false; }
    // "&Vælg  Apparat ..." with ApparatusNumber preselected.
    virtual void ChooseApparatus(AppState&) {}
    // The model-function dialog of the mathematics face.
    virtual void OpenModelFunctionDialog(AppState&) {}
    // Readout cursor (graph) and paging (sound view), driven by the keyboard.
    virtual void MoveReadoutCursor(AppState&, KeyCommand, int /*modifierState*/) {}
    virtual void PageSoundView(AppState&, KeyCommand, bool /*alt*/) {}
};

}  // namespace velora::core
