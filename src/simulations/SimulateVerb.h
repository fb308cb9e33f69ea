#pragma once
// The command line's "simulate" verb: a half-life or Poisson simulation run through the
// program's measurement cycle on a clock that moves 50 ms a tick, with its own seed, saved as a
// graph file.
//   velora-cli simulate halflife|poisson [--seed N] [--period S] [--count N] [--background B]
//                       -o OUT.DAT

#include <QStringList>
#include <span>

#include "expr/EvalVerb.h"

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::simulations {

struct SimulationParts;

// Exit 0 simulated and saved, 1 a value outside its range or a failed save, 2 a usage error.
expr::VerbOutput RunSimulateVerb(core::AppState& state, core::MeasurementCycle& cycle,
                                 SimulationParts& parts, const QStringList& args);

// The half-life from the decay of a run: ln 2 / −ln p × period, with p the ratio of the sums
// of consecutive positive points (each point's successor over the point). Nothing without two
// such points or without decay.
std::optional<double> EstimatedHalfLife(std::span<const double> counts, double period);

}  // namespace velora::simulations
