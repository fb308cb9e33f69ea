#pragma once
// What the main window hands to subsystems that are built above it: the measurement cycle's
// tick and stop, opening a task file, choosing an instrument, the model-function dialog and the
// keyboard's cursor and paging. Each is a slot (core/Slot.h) that the composition root fills.

#include <QString>

#include "core/KeyMap.h"
#include "core/Slot.h"

namespace velora::core {

class AppState;
class IMemoSink;

Q_DECLARE_LOGGING_CATEGORY(lcRunSlots)
Q_DECLARE_LOGGING_CATEGORY(lcTaskSlots)

// "Stop" without a measurement cycle: the timer flag is cleared, so nothing goes on ticking.
void StopTimerOnly(AppState& state);

struct RunSlots {
    Slot<void(AppState&)> Tick{lcRunSlots, "Run.Tick", SlotSide::Logic};
    // "Stop" (also from the stop-first guard).
    Slot<void(AppState&)> StopRun{lcRunSlots, "Run.StopRun", SlotSide::Logic, StopTimerOnly};

    template <typename F>
    void ForEach(F&& f) {
        f(Tick), f(StopRun);
    }
};

struct TaskSlots {
    // Opens a task file as "&Hent Opgave ..." does; false when it could not be opened.
    Slot<bool(AppState&, const QString&)> OpenTaskFile{lcTaskSlots, "Tasks.OpenTaskFile",
                                                       SlotSide::Logic};
    // "&Vælg  Apparat ..." with ApparatusNumber preselected.
    Slot<void(AppState&)> ChooseApparatus{lcTaskSlots, "Tasks.ChooseApparatus", SlotSide::Window};
    // "&Tilslut" on an instrument that is not on a serial port and has its own choice (a
    // sigrok device): true when it was connected. The memo is the choice dialog's.
    Slot<bool(AppState&, IMemoSink&)> ConnectOwnDevice{lcTaskSlots, "Tasks.ConnectOwnDevice",
                                                       SlotSide::Window,
                                                       [](AppState&, IMemoSink&) { return false; }};
    // Another instrument was chosen: the own-choice device (a sigrok device) is closed, so that
    // it is free for other programs and a later connection.
    Slot<void(AppState&)> ReleaseOwnDevice{lcTaskSlots, "Tasks.ReleaseOwnDevice", SlotSide::Window,
                                           [](AppState&) {}};
    // The model-function dialog of the mathematics face.
    Slot<void(AppState&)> OpenModelFunctionDialog{lcTaskSlots, "Tasks.OpenModelFunctionDialog",
                                                  SlotSide::Window};
    // Readout cursor (graph) and paging (sound view), driven by the keyboard.
    Slot<void(AppState&, KeyCommand, int modifierState)> MoveReadoutCursor{
        lcTaskSlots, "Tasks.MoveReadoutCursor", SlotSide::Logic};
    Slot<void(AppState&, KeyCommand, bool alt)> PageSoundView{lcTaskSlots, "Tasks.PageSoundView",
                                                              SlotSide::Logic};

    template <typename F>
    void ForEach(F&& f) {
        f(OpenTaskFile), f(ChooseApparatus), f(ConnectOwnDevice), f(ReleaseOwnDevice);
        f(OpenModelFunctionDialog);
        f(MoveReadoutCursor);
        f(PageSoundView);
    }
};

}  // namespace velora::core
