#pragma once
// A half-life or Poisson simulation run through the program's measurement cycle on a clock
// that moves 50 ms a tick, with its own seed, saved as a graph file ("velora-cli simulate").

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::simulations {

struct SimulationParts;

struct SimulateRequest {
    bool Poisson = false;  // else the half-life
    std::uint64_t Seed = 1;
    std::optional<QString> Period;  // seconds, one of the counting periods; else the first
    QString Count;                  // the counting form's default when empty
    QString Background = QStringLiteral("0");
    QString Output;
};

// Exit 0 simulated and saved, 1 a value outside its range or a failed save.
expr::VerbOutput RunSimulation(core::AppState& state, core::MeasurementCycle& cycle,
                               SimulationParts& parts, const SimulateRequest& request);

// The half-life from the decay of a run: ln 2 / −ln p × period, with p the ratio of the sums
// of consecutive positive points (each point's successor over the point). Nothing without two
// such points or without decay.
std::optional<double> EstimatedHalfLife(std::span<const double> counts, double period);

}  // namespace velora::simulations
