#pragma once
// The command line's "measure" verb: a timed run of the measurement cycle with the simulation,
// on a clock that moves 50 ms per tick, saved as a graph file the way "&Gem data" saves it.
//   velora-cli measure --simulate --interval S --count N -o OUT.DAT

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

}  // namespace velora::files
