#include "files/TimedRun.h"

#include <QFileInfo>
#include <optional>
#include <variant>

#include "acquisition/RunParameters.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/ManualClock.h"
#include "core/MeasurementCycle.h"
#include "core/RunTexts.h"
#include "expr/ModelText.h"
#include "files/DataFileState.h"
#include "files/DataFileText.h"
#include "files/DataFilesOf.h"
#include "files/SaveCommands.h"
#include "files/TaskFiles.h"
#include "graph/Scaling.h"

namespace velora::files {

namespace {

constexpr std::int64_t kTickMs = 50;

// Runs the prepared run tick by tick on the manual clock; true when it took points.
bool RunTicks(core::AppState& state, core::MeasurementCycle& cycle, core::ManualClock& clock,
              long long count) {
    if (!cycle.PrepareRun(state))
        return false;
    cycle.StartRun(state);
    // Every point needs at most its interval and the tick that serves its reply.
    const std::int64_t ticksPerPoint = state.Run.IntervalTicks + 2;
    const std::int64_t limit = (count + 1) * ticksPerPoint;
    for (std::int64_t t = 0; t < limit && state.Run.TimerEnabled; ++t) {
        cycle.Tick(state);
        clock.AdvanceMs(kTickMs);
    }
    if (state.Run.TimerEnabled)
        cycle.StopRun(state);
    return state.Store.PointCount > 0;
}

}  // namespace

bool ApplyTimedRun(core::AppState& state, double interval, long long count, const QDateTime& now,
                   bool simulate) {
    state.Shell.SimulationOn = simulate ? 1 : 0;
    state.Shell.RunMode = core::RunModeTimed;
    state.Run.Continuous = true;
    state.Run.AcquisitionKind = core::AcquireTimedReading;
    acquisition::RunParameterForm form = acquisition::LoadRunParameterForm(state, {}, QTime(0, 0));
    form.Time = expr::ExactNumberText(interval);
    form.MaxCount = core::IntegerText(count);
    form.ReturnEach = false;
    form.SaveContinuously = false;
    form.TriggerKind = 0;
    // The saved file's frame fits its points, so the run keeps them on its axes as "Dyn." does;
    // the window's note that points fall outside ("tryk Auto") would be wrong in the file's memo.
    form.Autoscale = true;
    return acquisition::ApplyRunParameters(state, form, {}, now).Ok();
}

expr::VerbOutput MeasureSimulation(core::AppState& state, core::MeasurementCycle& cycle,
                                   double interval, long long count, const QString& output) {
    core::ManualClock clock;
    core::IClock& previousClock = state.Clock();
    state.InstallClock(clock);
    if (!ApplyTimedRun(state, interval, count, clock.WallTime(), true)) {
        state.InstallClock(previousClock);
        return {2, std::string(), "--interval needs at least 0.05 seconds"};
    }
    const bool measured = RunTicks(state, cycle, clock, count);
    state.InstallClock(previousClock);
    return SaveRun(state, measured, output, "measure");
}

expr::VerbOutput SaveRun(core::AppState& state, bool measured, const QString& output,
                         const char* verb) {
    const std::string name = std::string("velora-cli ") + verb;
    if (!measured)
        return {1, std::string(), name + ": kørslen gav ingen målinger\n"};
    // The file's frame fits the data, as after "&Autoscale" in the window.
    graph::AutoscaleAll(state);
    TaskFiles files;
    if (!SaveData(state, files, output))
        return {1, std::string(), name + ": cannot write '" + output.toStdString() + "'\n"};
    DataFilesOf(state).DataFileName = output;
    return {0,
            "points: " + core::IntegerText(state.Store.PointCount).toStdString() +
                "\nfile: " + output.toStdString() + "\n",
            std::string()};
}

}  // namespace velora::files
