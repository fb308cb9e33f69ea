#include "simulations/SimulationRuns.h"

#include "core/AppState.h"
#include "core/StoreOperations.h"
#include "simulations/CountingState.h"
#include "simulations/PoissonOverlay.h"

namespace velora::simulations {

namespace {

constexpr core::AxisFrame kHistogramFrame{-10, 40, 0, 5, -5, 20, 0, 5};
constexpr std::uint32_t kBinsForOverlay = 10;

void Common(core::AppState& state) {
    state.Shell.SimulationOn = 1;
    state.Shell.ApparatusNumber = SimulatedRatemeter;
    state.Shell.InstrumentItems.NewTimeHidden = true;
}

}  // namespace

void BeginHalfLife(core::AppState& state, CountingState& counting) {
    Common(state);
    state.Store.GraphStyle = core::GraphStylePoints;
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
    state.Run.AcquisitionKind = core::AcquireCountingHistogram;
    store.GraphStyle = core::GraphStyleCounting;
    store.RangeFirst = 1;
    // Every bin gets its count as x, so bins above the highest count of this run (left from an
    // earlier one, since the range only grows) show sensible values in the graph and table.
    for (std::uint32_t v = 1; v <= LastCountBin; ++v) {
        store.XData[v] = v - 1.0;
        store.YData[1][v] = 0.0;
        store.YRaw[1][v] = 0.0;
    }
}

void StartCounterPeriod(core::AppState& state, CountingState& counting) {
    state.Run.TimeOrigin = -state.Run.Interval / 2.0;
    counting.SumTotal = 0;
    counting.SumCount = 0;
}

void EndCounterPeriod(CountingState& counting) {
    counting.CounterFunction = CounterNone;
    counting.HistogramRun = false;
}

bool HistogramMemoAfterScaling(core::AppState& state, const CountingState& counting) {
    const auto& store = state.Store;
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
    store.PointCount = std::min<std::uint32_t>(store.RangeLast, LastCountBin);
    const std::uint32_t n = store.PointCount;
    core::SetPointCountText(state, n);
    if (n > kBinsForOverlay) {
        if (state.Shell.SimulationOn)
            state.Memo().Append(SimulatedDrawLine(state));
        for (const QString& line : StatisticsMemoLines(state, HistogramStatistics(state, 1, n)))
            state.Memo().Append(line);
        state.Graphics.PlotFirst = 1;
        state.Graphics.PlotLast = static_cast<std::uint16_t>(n);
        store.RangeFirst = 1;
        store.RangeLast = n;
        state.Graph().Redraw();
    }
    counting.HistogramRun = false;
    counting.CounterFunction = CounterNone;
}

}  // namespace velora::simulations
