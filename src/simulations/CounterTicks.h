#pragma once
// The two counter ticks: a counter period (kind 5) gives a point at the middle of the period,
// optionally summed over several periods; a counting histogram (kind 9) adds each reading to a
// bin and draws the bins that grew.

#include <cstdint>
#include <functional>
#include <vector>

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::simulations {

class ICounterReplies;
struct CountingState;

// A bin that grew: a red bar from its old to its new height.
struct GrownBar {
    double X;
    double From;
    double To;
};

// What the ticks draw on the picture beyond the point's marker; empty functions draw nothing
// (the command line, the tests).
struct CounterDrawing {
    std::function<void(core::AppState&, std::uint32_t n)> SpreadBar;  // ±√y of point n
    std::function<void(core::AppState&, const std::vector<GrownBar>&)> GrownBars;
};

void CounterTick(core::AppState& state, CountingState& counting, core::MeasurementCycle& cycle,
                 ICounterReplies& replies, const CounterDrawing& drawing);

void HistogramTick(core::AppState& state, core::MeasurementCycle& cycle, ICounterReplies& replies,
                   const CounterDrawing& drawing);
// The bins that grew since the last display, raised to their new heights (YRaw follows YData).
std::vector<GrownBar> GrowBars(core::AppState& state);

}  // namespace velora::simulations
