/*
 * Fills the task-file, table-file, wave-file and new-run slots and installs continuous saving. The
 * task-file and new-run lambdas capture files by reference, and InstallContinuousSave is handed
 * the saver, which is why both must outlive the filled slots.
 */
#include "files/FileSlots.h"

#include "core/AppState.h"
#include "core/MeasurementCycle.h"
#include "files/ContinuousSaver.h"
#include "files/OpenCommands.h"
#include "files/TableFile.h"
#include "files/TaskFiles.h"
#include "files/WaveFile.h"

namespace velora::files {

void FillFileSlots(core::AppState& state, core::MeasurementCycle& cycle, TaskFiles& files,
                   ContinuousSaver& saver) {
    state.Tasks().OpenTaskFile.Fill(
        [&files](core::AppState& s, const QString& path) { return LoadTaskFile(s, files, path); });
    files.Hooks.ReadTableFile = [](core::AppState& s, const QString& path) {
        return ReadTableFileInto(s, path);
    };
    files.Hooks.ReadWaveFile = [](core::AppState& s, const QString& path) {
        return ReadWaveFileInto(s, path);
    };
    // Starting a new run forgets the task file that was open.
    cycle.Hooks().NewRunData.Fill([&files](core::AppState& s) { ForgetTaskFile(s, files); });
    InstallContinuousSave(cycle, saver);
}

}  // namespace velora::files
