#pragma once
// The logic half of the file commands' wiring, in both programs: a task file named on the
// command line opens as "&Hent Opgave ..." opens it, and a run's continuous saving writes
// through the saver.

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::files {

class ContinuousSaver;
struct TaskFiles;

// files and saver must outlive the slots they fill (or the slots are emptied first).
void FillFileSlots(core::AppState& state, core::MeasurementCycle& cycle, TaskFiles& files,
                   ContinuousSaver& saver);

}  // namespace velora::files
