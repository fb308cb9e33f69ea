#pragma once
// The command line's "measure" verb: a timed run of the measurement cycle with the simulation,
// on a clock that moves 50 ms per tick, saved as a graph file the way "&Gem data" saves it.
//   velora-cli measure --simulate --interval S --count N -o OUT.DAT

#include <QDateTime>
#include <QStringList>

#include "expr/EvalVerb.h"

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::files {

// args are the words after "measure"; the run goes through the program's cycle, with the slots
// the composition root filled. Exit code 0 measured and saved, 1 the run or the save failed, 2 a
// usage error.
expr::VerbOutput RunMeasureVerb(core::AppState& state, core::MeasurementCycle& cycle,
                                const QStringList& args);

// After a run: saved as "&Gem data" saves, with the frame fitted to the data; the points and
// the file on Out. Exit 1 without points or when the file cannot be written.
expr::VerbOutput SaveRun(core::AppState& state, bool measured, const QString& output,
                         const char* verb);

// The measurement dialog's parameters and checks for a timed run of interval and count, with
// its defaults; false when the interval is too short. simulate chooses the simulation.
bool ApplyTimedRun(core::AppState& state, double interval, long long count, const QDateTime& now,
                   bool simulate);

}  // namespace velora::files
