#pragma once
// The logic half of the program's composition, shared by both front ends: the parts that live
// as long as the state (the measurement cycle, the task files and the continuous saver) and the
// one place that fills every logic slot of the state and of the cycle.

#include <QStringList>
#include <memory>

#include "acquisition/SerialReadingSource.h"
#include "acquisition/SlotReadingSource.h"
#include "acquisition/StartStepSettings.h"
#include "core/MeasurementCycle.h"
#include "core/Slot.h"
#include "files/ContinuousSaver.h"
#include "files/TaskFiles.h"
#include "instruments/CalculatorLabSource.h"
#include "instruments/SigrokSource.h"
#include "picture/PictureSession.h"
#include "simulations/SimulationWiring.h"
#include "sound/SoundWiring.h"
#include "sound/ToneRuns.h"

namespace velora::core {
class AppState;
}

namespace velora::app {

struct LogicParts {
    // The instrument outlives the cycle that reads through it.
    acquisition::SerialReadingSource Instrument;
    instruments::CalculatorLabSource Reading{Instrument};  // the calculator labs, else Instrument
    instruments::SigrokSource Sigrok{Reading};             // a sigrok device, else Reading
    acquisition::SlotReadingSource Slots;                  // the two- and several-instrument runs
    // What the instruments' own menus set for the run-start steps.
    acquisition::StartStepSettings StartSettings;
    core::MeasurementCycle Cycle;
    files::TaskFiles Files;
    files::ContinuousSaver Saver{Files};
    // Made by FillLogicSlots: the sound view and face need the state.
    std::unique_ptr<sound::SoundParts> Sound;
    // The counters' ticks with the simulated ratemeter, and the sound card's tone runs.
    simulations::SimulationParts Simulation;
    std::unique_ptr<sound::ToneRuns> Tones;
    // The spectrum picture mode; the window program gives it the JPEG decoder.
    picture::PictureSession Picture;
};

// Fills the logic slots: the run control, the cycle's graph, table and saving slots, opening a
// task file, the table and the model reset. Each slot is filled here and nowhere else.
void FillLogicSlots(core::AppState& state, LogicParts& parts);

// Empties every slot of the state and of the cycle, before the parts that fill them go.
void ClearAllSlots(core::AppState& state, core::MeasurementCycle& cycle);

// The names of the slots of one side that nobody filled, in the state and in the cycle.
QStringList EmptySlots(core::AppState& state, core::MeasurementCycle& cycle, core::SlotSide side);

// The start-up check of a composition root: the logic slots (and the window slots, for the window
// program) all have their owner. Otherwise it logs the empty ones and stops a debug build.
bool CheckSlotsFilled(core::AppState& state, core::MeasurementCycle& cycle, bool windowToo);

}  // namespace velora::app
