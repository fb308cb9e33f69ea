// The counters' ticks run every 50 ms; a reading is taken once the counter has one ready. Late
// ticks are not made up: each period is measured from the tick that took the previous reading.

#include "simulations/CounterTicks.h"

#include <algorithm>
#include <cmath>

#include "core/AppState.h"
#include "core/Codes.h"
#include "core/MeasurementCycle.h"
#include "core/StoreOperations.h"
#include "simulations/CounterReplies.h"
#include "simulations/CountingState.h"

namespace velora::simulations {

namespace {

// The simulated ratemeter's stop commands are not sent, but their pause remains.
constexpr std::int64_t kStopPauseMs = 1000;

// Percent of the period passed, as 2 × elapsed ms / ticks since a period is 50 ms × ticks: 500 ms
// of a 20-tick period gives 50. Ticks below 1 count as 1, and the result is held to 0..100.
void ShowPeriodPassed(core::AppState& state, core::MeasurementCycle& cycle, std::int64_t now) {
    if (!cycle.Hooks().ShowIntervalBar)
        return;
    const auto& run = state.Run;
    const double ticks = std::max<std::int32_t>(1, run.IntervalTicks);
    const double percent = std::round(2.0 * static_cast<double>(now - run.RunStartMs) / ticks);
    cycle.Hooks().ShowIntervalBar(state, static_cast<int>(std::clamp(percent, 0.0, 100.0)), false);
}

}  // namespace

void CounterTick(core::AppState& state, CountingState& counting, core::MeasurementCycle& cycle,
                 ICounterReplies& replies, const CounterDrawing& drawing) {
    auto& run = state.Run;
    auto& store = state.Store;
    auto& c = counting;
    const std::int64_t now = state.Clock().NowMs();
    ShowPeriodPassed(state, cycle, now);
    // Busy blocks a second reading while one is being handled.
    if (run.Busy || !replies.ReadingReady(state, now, false))
        return;
    run.Busy = true;
    // In sum mode the period start moves only once the sum is complete.
    if (!c.SumMode)
        run.RunStartMs = now;
    const auto reading = ReplyValue(replies.TakeReply(state));
    // An unreadable reply adds nothing; the next tick tries again.
    if (!reading) {
        run.Busy = false;
        return;
    }
    double value = *reading;
    if (c.SumMode) {
        // With 5 sum periods, the first 4 readings are rounded, floored at 0 and added up; the 5th
        // is added unrounded and gives the point.
        if (c.SumCount + 1 < c.SumPeriods) {
            c.SumTotal += static_cast<std::uint32_t>(std::max(0.0, std::round(value)));
            c.SumCount = static_cast<std::uint16_t>(c.SumCount + 1);
            run.Busy = false;
            return;
        }
        value += c.SumTotal;
        c.SumTotal = 0;
        c.SumCount = 0;
        run.RunStartMs = now;
    }
    const auto maxPoints = static_cast<std::uint32_t>(std::max<std::int32_t>(store.MaxPoints, 1));
    // Once the count reaches maxPoints it no longer grows, and slot n is written again.
    if (store.PointCount < maxPoints)
        store.PointCount += 1;
    const std::uint32_t n = store.PointCount;
    run.TimeOrigin += run.Interval;
    // Alarms see the background-corrected value before it is stored.
    const double y = value - c.Background;
    const bool alarmStop = cycle.CheckAlarms(state, y) == core::AlarmActionStop;
    store.XData[n] = run.TimeOrigin;
    store.YData[1][n] = y;
    store.ShownCount = static_cast<std::uint16_t>(n);
    core::SetPointCountText(state, n);
    state.Graphics.PlotFirst = 1;
    state.Graphics.PlotLast = static_cast<std::uint16_t>(n);
    state.Graph().DrawNewPoint(n, false);
    if (store.ShowSpread && drawing.SpreadBar)
        drawing.SpreadBar(state, n);
    if (cycle.Hooks().WriteTableRow)
        cycle.Hooks().WriteTableRow(state, n);
    store.RangeLast = n;
    run.Busy = false;
    if (alarmStop) {
        cycle.StopRun(state);
        return;
    }
    if (n >= maxPoints) {
        run.TimerEnabled = false;
        if (state.Shell.SimulationOn)
            state.Clock().BusyWaitMs(kStopPauseMs);
        cycle.EndRun(state);
    }
}

// Records each bin from RangeFirst (at least 1) to RangeLast (at most LastCountBin) whose count
// rose above YRaw, then raises YRaw, so a second call with no new counts returns nothing.
std::vector<GrownBar> GrowBars(core::AppState& state) {
    auto& store = state.Store;
    std::vector<GrownBar> bars;
    const std::uint32_t last = std::min<std::uint32_t>(store.RangeLast, LastCountBin);
    for (std::uint32_t i = std::max<std::uint32_t>(store.RangeFirst, 1); i <= last; ++i) {
        if (store.YData[1][i] > store.YRaw[1][i]) {
            bars.push_back({store.XData[i], store.YRaw[1][i], store.YData[1][i]});
            store.YRaw[1][i] = store.YData[1][i];
        }
    }
    return bars;
}

void HistogramTick(core::AppState& state, core::MeasurementCycle& cycle, ICounterReplies& replies,
                   const CounterDrawing& drawing) {
    auto& run = state.Run;
    auto& store = state.Store;
    const std::int64_t now = state.Clock().NowMs();
    ShowPeriodPassed(state, cycle, now);
    if (!run.Busy && replies.ReadingReady(state, now, true)) {
        run.Busy = true;
        run.RunStartMs = now;
        const auto value = ReplyValue(replies.TakeReply(state));
        // A negative or unreadable reply has no bin; it is no draw either.
        const double bin = value ? std::round(*value) + 1.0 : 0.0;
        if (bin >= 1.0) {
            // A reading past the last bin is capped at LastCountBin + 1, adds to no bin, then is
            // treated as the last bin for the range; it still counts as a draw.
            auto u =
                static_cast<std::uint32_t>(std::min(bin, static_cast<double>(LastCountBin) + 1));
            if (u <= LastCountBin)
                store.YData[1][u] += 1;
            else
                u = LastCountBin;
            if (u > store.RangeLast) {
                // Newly reached bins get x = bin − 1, so bin 4 plots at count 3.
                for (std::uint32_t v = std::max<std::uint32_t>(store.RangeLast, 1); v <= u; ++v)
                    store.XData[v] = v - 1.0;
                store.RangeLast = u;
            }
            store.XData[u] = u - 1.0;
            store.PointCount += 1;
        }
        run.Busy = false;
    }
    // The display: the bars grow by the new counts only.
    const std::vector<GrownBar> bars = GrowBars(state);
    if (!bars.empty() && drawing.GrownBars)
        drawing.GrownBars(state, bars);
    core::SetPointCountText(state, store.PointCount);
    // The run ends on the draw that takes the count past MaxPoints: with 100, the 101st counted
    // draw.
    if (store.PointCount > static_cast<std::uint32_t>(std::max<std::int32_t>(store.MaxPoints, 0))) {
        run.TimerEnabled = false;
        cycle.EndRun(state);
    }
}

}  // namespace velora::simulations
