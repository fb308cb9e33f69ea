#pragma once
// velora-cli simulate: a half-life or Poisson simulation through the program's measurement
// cycle with its own seed, saved as a graph file.

#include <QStringList>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core
namespace velora::simulations {
struct SimulationParts;
}

namespace velora::cli {

const VerbSpec& SimulateSpec();

// Exit 0 simulated and saved, 1 a value outside its range or a failed save, 2 a usage error.
expr::VerbOutput RunSimulateVerb(core::AppState& state, core::MeasurementCycle& cycle,
                                 simulations::SimulationParts& parts, const QStringList& args);

}  // namespace velora::cli
