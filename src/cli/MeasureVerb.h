#pragma once
// velora-cli measure: a timed run of the measurement cycle with the simulation, saved as a graph
// file the way "&Gem data" saves it.

#include <QStringList>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::cli {

const VerbSpec& MeasureSpec();

// args are the words after "measure"; the run goes through the program's cycle, with the slots
// the composition root filled. Exit code 0 measured and saved, 1 the run or the save failed, 2 a
// usage error.
expr::VerbOutput RunMeasureVerb(core::AppState& state, core::MeasurementCycle& cycle,
                                const QStringList& args);

}  // namespace velora::cli
