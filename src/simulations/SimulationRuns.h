#pragma once
// The simulations' steps around the counting dialog: what choosing "&Halveringstid" or
// "&Poisson" does before the dialog and after its OK, and the end of a histogram run.

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::simulations {

struct CountingState;

inline constexpr unsigned short SimulatedRatemeter = 18;

// The common steps and the style of each: simulation on, the simulated ratemeter chosen. The
// window removes the previous instrument's menu and hides "Tid".
void BeginHalfLife(core::AppState& state, CountingState& counting);
void BeginPoisson(core::AppState& state, CountingState& counting);
// After the Poisson dialog's OK: the histogram frame, names and empty bins.
void SetUpHistogram(core::AppState& state, CountingState& counting);

// The half-life run's start: the point stamped at the middle of its period.
void StartCounterPeriod(core::AppState& state, CountingState& counting);
// Inside the end of a histogram run: N becomes the number of bins; a run of more than ten bins
// is redrawn with its overlay and its statistics go to the memo.
void EndHistogram(core::AppState& state, CountingState& counting);
// The end of a counter period's run.
void EndCounterPeriod(CountingState& counting);
// The prepared run started and taken to its end at once: its periods pass on a clock of its own,
// a tick for each reading, so the points are those the run would take at the counter's pace.
void RunAtOnce(core::AppState& state, core::MeasurementCycle& cycle, const CountingState& counting);

// After a scaling command has redrawn a finished histogram of more than ten bins: the memo gets
// the statistics of the bins the overlay now describes. True when it wrote them.
bool HistogramMemoAfterScaling(core::AppState& state, const CountingState& counting);

}  // namespace velora::simulations
