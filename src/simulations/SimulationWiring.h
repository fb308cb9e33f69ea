#pragma once
// The logic half of the simulations' wiring: the counter ticks installed in the measurement
// cycle for kinds 5 and 9, answered by the simulated ratemeter while the simulation is on.

#include "simulations/CounterReplies.h"
#include "simulations/CounterTicks.h"

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::simulations {

// A real counter answers nothing yet: its readings come with the instruments' own menus.
class NoCounter final : public ICounterReplies {
  public:
    bool ReadingReady(core::AppState&, std::int64_t, bool) override { return false; }
    QByteArray TakeReply(core::AppState&) override { return {}; }
};

struct SimulationParts {
    CountingState Counting;
    SimulatedCounter Simulated{Counting};
    NoCounter Real;
    CounterDrawing Drawing;  // filled by the window half
    ICounterReplies& Replies(const core::AppState& state);
};

// The counter kinds into the cycle; a scaling command over a finished histogram writes its
// statistics to the memo again.
void InstallCounterKinds(core::AppState& state, core::MeasurementCycle& cycle,
                         SimulationParts& parts);

}  // namespace velora::simulations
