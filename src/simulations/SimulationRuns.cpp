/*
 * Prepares the application state for the two counting simulations and closes their runs.
 * BeginHalfLife or BeginPoisson comes first, and SetUpHistogram follows the Poisson dialog's OK.
 * StartCounterPeriod and EndCounterPeriod frame a counter-period run, while EndHistogram trims the
 * point count, writes the memo and redraws. RunAtOnce drives a prepared run to its end on a
 * private manual clock, and HistogramMemoAfterScaling writes the statistics again after a rescale.
 */
#include "simulations/SimulationRuns.h"

#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "core/ManualClock.h"
#include "core/MeasurementCycle.h"
#include "core/StoreOperations.h"
#include "simulations/CountingState.h"
#include "simulations/PoissonOverlay.h"

namespace velora::simulations {

namespace {

constexpr core::AxisFrame kHistogramFrame{-10, 40, 0, 5, -5, 20, 0, 5};
// A histogram needs more than this many bins before its statistics reach the memo or the final
// redraw runs.
constexpr std::uint32_t kBinsForOverlay = 10;

void Common(core::AppState& state) {
    // A titration model before leaves nothing on the counts: its lines and names go with it.
    state.AnalysisHooks().TitrationModelOff();
    // Both simulations switch simulation on, so SimulationParts::Replies hands out the simulated
    // counter.
    state.Titration.ShowPk = 0;
    state.Shell.SimulationOn = 1;
    state.Shell.ApparatusNumber = SimulatedRatemeter;
    state.Shell.InstrumentItems.NewTimeHidden = true;
}

}  // namespace

void BeginHalfLife(core::AppState& state, CountingState& counting) {
    Common(state);
    state.Store.XName = QStringLiteral("t/s");
    state.Store.GraphStyle = core::GraphStylePoints;
    // CounterTimedPeriod marks the half-life run; BeginPoisson leaves CounterNone.
    counting.CounterFunction = CounterTimedPeriod;
}

void BeginPoisson(core::AppState& state, CountingState& counting) {
    Common(state);
    state.Store.GraphStyle = core::GraphStyleCounting;
    state.Run.Continuous = true;
    counting.CounterFunction = CounterNone;
}

void SetUpHistogram(core::AppState& state, CountingState& counting) {
    auto& store = state.Store;
    state.Graphics.Frame = kHistogramFrame;
    counting.HistogramRun = true;
    store.XName = QStringLiteral("Counts");
    store.YName = QStringLiteral("Antal");
    // Rebuilt after the names change, so the labels show Counts and Antal.
    core::RebuildAxisLabels(state);
    state.Run.AcquisitionKind = core::AcquireCountingHistogram;
    store.GraphStyle = core::GraphStyleCounting;
    store.RangeFirst = 1;
    // Every bin gets its count as x, so bins above the highest count of this run (left from an
    // earlier one, since the range only grows) show sensible values in the graph and table.
    for (std::uint32_t v = 1; v <= LastCountBin; ++v) {
        // Bin v holds the count v − 1, so bin 1 is the count 0 and bin 4396 the count 4395.
        store.XData[v] = v - 1.0;
        store.YData[1][v] = 0.0;
        store.YRaw[1][v] = 0.0;
    }
}

void StartCounterPeriod(core::AppState& state, CountingState& counting) {
    // For a 10 s period the origin is −5 s, which puts each point's time at the middle of its
    // period.
    state.Run.TimeOrigin = -state.Run.Interval / 2.0;
    counting.SumTotal = 0;
    counting.SumCount = 0;
}

void EndCounterPeriod(CountingState& counting) {
    counting.CounterFunction = CounterNone;
    counting.HistogramRun = false;
}

void RunAtOnce(core::AppState& state, core::MeasurementCycle& cycle,
               const CountingState& counting) {
    core::IClock& paced = state.Clock();
    core::ManualClock clock;
    // The private clock starts at the paced clock's time, and its wall start is set back by that
    // many milliseconds so wall times carry on.
    clock.SetNowMs(paced.NowMs());
    clock.SetWallStart(paced.WallTime().addMSecs(-paced.NowMs()));
    state.InstallClock(clock);
    cycle.StartRun(state);
    // A reading is ready once its period has passed (the histogram's strictly after it).
    const std::int64_t step = 50 * static_cast<std::int64_t>(state.Run.IntervalTicks) + 50;
    const std::int64_t readings = static_cast<std::int64_t>(state.Store.MaxPoints) + 2;
    // Each reading may need SumPeriods further periods. For example, 100 points with SumPeriods 10
    // give (100 + 2) × 11 = 1122 ticks at most.
    const std::int64_t limit = readings * (counting.SumPeriods + 1);
    for (std::int64_t t = 0; t < limit && state.Run.TimerEnabled; ++t) {
        clock.AdvanceMs(step);
        cycle.Tick(state);
    }
    if (state.Run.TimerEnabled)
        cycle.StopRun(state);
    // The paced clock goes back before the local clock is destroyed.
    state.InstallClock(paced);
}

bool HistogramMemoAfterScaling(core::AppState& state, const CountingState& counting) {
    const auto& store = state.Store;
    // Only a finished, stopped counting histogram with more than ten bins gets the memo; a
    // histogram still collecting does not.
    if (store.GraphStyle != core::GraphStyleCounting || counting.HistogramRun ||
        state.Run.TimerEnabled || store.PointCount <= kBinsForOverlay)
        return false;
    const CountStatistics s = HistogramStatistics(state, store.RangeFirst, store.RangeLast);
    if (!s.Valid)
        return false;
    for (const QString& line : StatisticsMemoLines(state, s))
        state.Memo().Append(line);
    return true;
}

void EndHistogram(core::AppState& state, CountingState& counting) {
    auto& store = state.Store;
    // The number of bins is the range's end, never beyond LastCountBin.
    store.PointCount = std::min<std::uint32_t>(store.RangeLast, LastCountBin);
    const std::uint32_t n = store.PointCount;
    core::SetPointCountText(state, n);
    if (n > kBinsForOverlay) {
        if (state.Shell.SimulationOn)
            state.Memo().Append(SimulatedDrawLine(state));
        for (const QString& line : StatisticsMemoLines(state, HistogramStatistics(state, 1, n)))
            state.Memo().Append(line);
        state.Graphics.PlotFirst = 1;
        // n is at most 4396, so it fits the 16-bit field.
        state.Graphics.PlotLast = static_cast<std::uint16_t>(n);
        store.RangeFirst = 1;
        store.RangeLast = n;
        state.Graph().Redraw();
    }
    // Cleared whether or not the memo was written.
    counting.HistogramRun = false;
    counting.CounterFunction = CounterNone;
}

}  // namespace velora::simulations
