/*
 * Connects the counting simulations to the measurement cycle. It installs the run-kind steps for
 * counter periods and counting histograms, and a hook that writes histogram statistics again after
 * rescaling. Each tick asks Replies for the counter, which follows SimulationOn at that moment.
 */
#include "simulations/SimulationWiring.h"

#include "core/AppState.h"
#include "core/MeasurementCycle.h"
#include "simulations/SimulationRuns.h"

namespace velora::simulations {

ICounterReplies& SimulationParts::Replies(const core::AppState& state) {
    // Checked on each call, so switching simulation on or off takes effect at the next tick.
    if (state.Shell.SimulationOn)
        return Simulated;
    return Real;
}

void InstallCounterKinds(core::AppState& appState, core::MeasurementCycle& cycle,
                         SimulationParts& parts) {
    // appState, cycle and parts are captured by reference, so they must outlive the installed hook
    // and steps.
    appState.AnalysisHooks().AxesRescaled.Fill(
        [&appState, &parts] { HistogramMemoAfterScaling(appState, parts.Counting); });
    core::RunKindSteps period;
    period.Start = [&parts](core::AppState& state) { StartCounterPeriod(state, parts.Counting); };
    period.Tick = [&cycle, &parts](core::AppState& state) {
        CounterTick(state, parts.Counting, cycle, parts.Replies(state), parts.Drawing);
    };
    period.End = [&parts](core::AppState&) { EndCounterPeriod(parts.Counting); };
    cycle.InstallRunKind(AcquireCounterPeriod, std::move(period));

    // The histogram kind has no Start step, only Tick and End.
    core::RunKindSteps histogram;
    histogram.Tick = [&cycle, &parts](core::AppState& state) {
        HistogramTick(state, cycle, parts.Replies(state), parts.Drawing);
    };
    histogram.End = [&parts](core::AppState& state) { EndHistogram(state, parts.Counting); };
    cycle.InstallRunKind(core::AcquireCountingHistogram, std::move(histogram));
}

}  // namespace velora::simulations
