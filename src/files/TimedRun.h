#pragma once
// Timed runs of the command line: the measurement dialog's parameters for a run of interval
// and count, a run of the simulation on a clock that moves 50 ms per tick ("velora-cli
// measure"), and the save of a run's points the way "&Gem data" saves them.

#include <QDateTime>
#include <QString>

#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::files {

// The longest run the simulation takes on: a day, simulated tick by tick.
inline constexpr double kLongestSimulatedRunSeconds = 86400.0;

// A run of the simulation through the program's cycle, with the slots the composition root
// filled, saved to output. Exit code 0 measured and saved, 1 the run or the save failed, 2 an
// interval the measurement dialog refuses (under one tick), Err then the problem alone.
expr::VerbOutput MeasureSimulation(core::AppState& state, core::MeasurementCycle& cycle,
                                   double interval, long long count, const QString& output);

// After a run: saved as "&Gem data" saves, with the frame fitted to the data; the points and
// the file on Out. Exit 1 without points or when the file cannot be written.
expr::VerbOutput SaveRun(core::AppState& state, bool measured, const QString& output,
                         const char* verb);

// The measurement dialog's parameters and checks for a timed run of interval and count, with
// its defaults; false when the interval is too short. simulate chooses the simulation.
bool ApplyTimedRun(core::AppState& state, double interval, long long count, const QDateTime& now,
                   bool simulate);

}  // namespace velora::files
