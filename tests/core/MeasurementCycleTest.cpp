// Runs of the measurement cycle driven tick by tick with the fake clock: simulated runs at
// several intervals, late ticks, pause, a new interval, the rolling view, the store limit and
// manual points.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "CycleTestSupport.h"
#include "core/RunTexts.h"
#include "support/CreepingClock.h"

namespace velora::test {
namespace {

class MeasurementCycleTest : public CycleFixture {};

TEST_F(MeasurementCycleTest, SimulatedRunStoresOnePointPerIntervalAndEnds) {
    const double intervals[] = {0.5, 0.1, 0.05};
    for (double interval : intervals) {
        SCOPED_TRACE(interval);
        core::AppState& s = state;
        s.Store.PointCount = 0;
        Rows.clear();
        hooks.Copies.clear();
        StartSimulated(interval, 10);
        const int ticks = RunTicks(1000);
        EXPECT_FALSE(s.Run.TimerEnabled);
        ASSERT_EQ(s.Store.PointCount, 10u);
        const int ticksPerPoint = static_cast<int>(std::lround(interval * 20));
        EXPECT_LE(ticks, 10 * ticksPerPoint + 2);
        for (std::uint32_t k = 1; k <= 10; ++k) {
            const double due = (k - 1) * interval;
            // The first request goes out at the start, so on time every point lies on its due
            // time exactly.
            EXPECT_NEAR(s.Store.XData[k], due, 1e-9) << k;
            EXPECT_EQ(s.Store.YData[1][k], k - 1.0);
            EXPECT_EQ(s.Store.YData[2][k], static_cast<double>(k));
        }
        // Each point reached the table once, in order, with the stored values.
        ASSERT_EQ(Rows.size(), 10u);
        for (std::uint32_t k = 1; k <= 10; ++k) {
            EXPECT_EQ(Rows[k - 1].K, k);
            EXPECT_EQ(Rows[k - 1].Y, s.Store.YData[1][k]);
        }
        EXPECT_EQ(s.Shell.PanelMode, 2);
        EXPECT_EQ(status.Messages.last(), QStringLiteral("Målingerne afsluttet"));
        EXPECT_EQ(hooks.Copies.size(), 1u);
        EXPECT_EQ(s.Store.RangeLast, 10u);
        // "Slet graf" offers the saved interval: the whole run.
        EXPECT_EQ(s.Marked.SavedFirst, 1u);
        EXPECT_EQ(s.Marked.SavedLast, 10u);
        // A redraw after the run (a resize, a new face) draws every point.
        EXPECT_EQ(s.Graphics.PlotFirst, 1);
        EXPECT_EQ(s.Graphics.PlotLast, 10);
    }
}

TEST_F(MeasurementCycleTest, StatusBeforeTheStartNamesCountAndInterval) {
    StartSimulated(0.5, 10);
    ASSERT_GE(status.Messages.size(), 2);
    EXPECT_EQ(status.Messages[status.Messages.size() - 2], QStringLiteral("Antal: 10 ,tid: 0,5"));
    EXPECT_EQ(status.Messages.last(), QStringLiteral("Måler  hvert 0,5 sek, indtil n = 10"));
}

TEST_F(MeasurementCycleTest, AStallLongerThanTheIntervalGivesNoBurstOfPoints) {
    StartSimulated(0.5, 8);
    const std::int64_t start = clock.NowMs();
    RunTicks(20);
    clock.SetNowMs(start + 1000 + 1200);  // the program hung for more than two intervals
    state.RunControl().Tick(state);
    RunTicks(200);
    ASSERT_EQ(state.Store.PointCount, 8u);
    // The missed due times are given up: no points 50 ms apart to catch up, and every point
    // after the late one is back on the interval's grid.
    for (std::uint32_t k = 2; k <= 8; ++k) {
        EXPECT_GT(state.Store.XData[k] - state.Store.XData[k - 1], 0.25) << k;
    }
    EXPECT_NEAR(state.Store.XData[4], 2.2, 1e-9);  // the request of the late tick
    for (std::uint32_t k = 5; k <= 8; ++k) {
        const double slots = state.Store.XData[k] / 0.5;
        EXPECT_NEAR(slots, std::round(slots), 1e-9) << k;
    }
}

// The first request is the run's time zero even when the clock moved on between the start and
// it: the first point read 0.001 where the others lay on the grid.
TEST_F(MeasurementCycleTest, TheFirstPointIsTimeZeroThoughTheClockMovedDuringTheStart) {
    CreepingClock creeping;
    state.InstallClock(creeping);
    StartSimulated(0.2, 5);
    for (int i = 0; i < 100 && state.Run.TimerEnabled; ++i) {
        creeping.AdvanceMs(50);
        state.RunControl().Tick(state);
    }
    ASSERT_EQ(state.Store.PointCount, 5u);
    EXPECT_EQ(state.Store.XData[1], 0.0);
    for (std::uint32_t k = 2; k <= 5; ++k) {
        const double late = state.Store.XData[k] - (k - 1) * 0.2;
        EXPECT_GE(late, -1e-9) << k;
        EXPECT_LT(late, 0.06) << k;
    }
}

TEST_F(MeasurementCycleTest, TheNextTickLandsOnTheRunsGrid) {
    state.Run.RunStartMs = 1000;
    const struct {
        std::int64_t now, wait;
    } cases[] = {{1000, 50}, {1001, 49}, {1020, 30}, {1049, 1}, {1050, 50}, {1073, 27}, {990, 10}};
    for (const auto& c : cases) {
        clock.SetNowMs(c.now);
        EXPECT_EQ(core::MsToNextTick(state), c.wait) << c.now;
    }
}

TEST_F(MeasurementCycleTest, LateTicksDoNotDrift) {
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> late(0, 49);
    const double interval = 0.25;
    StartSimulated(interval, 4000);
    const std::int64_t start = clock.NowMs();
    for (int k = 1; k < 30000 && state.Run.TimerEnabled; ++k) {
        clock.SetNowMs(start + 50 * k + late(rng));
        state.RunControl().Tick(state);
    }
    ASSERT_EQ(state.Store.PointCount, 4000u);
    for (std::uint32_t k = 1; k <= 4000; ++k) {
        const double error = state.Store.XData[k] - (k - 1) * interval;
        ASSERT_GE(error, -1e-9) << k;
        ASSERT_LT(error, 0.1) << k;  // the next tick after the due time, plus its lateness
    }
}

TEST_F(MeasurementCycleTest, PauseStoresNothingAndKeepsTheClock) {
    StartSimulated(0.5, 50);
    RunTicks(40);  // 2 s: points at 0, 0.5, 1.0, 1.5
    const std::uint32_t before = state.Store.PointCount;
    cycle.TogglePause(state);
    RunTicks(40);
    EXPECT_EQ(state.Store.PointCount, before);
    EXPECT_TRUE(LastBarYellow);
    cycle.TogglePause(state);
    RunTicks(12);
    ASSERT_GT(state.Store.PointCount, before);
    EXPECT_GE(state.Store.XData[before + 1], 4.0 - 1e-9);
    EXPECT_FALSE(LastBarYellow);
}

TEST_F(MeasurementCycleTest, NewIntervalTakesEffectAtTheNextDueTime) {
    StartSimulated(1.0, 50);
    RunTicks(50);  // 2.5 s: points at 0.05, 1, 2
    ASSERT_EQ(state.Store.PointCount, 3u);
    state.Run.NewInterval = 0.5;
    state.Run.NewIntervalTicks = core::IntervalTicksOf(0.5);
    state.Run.NewIntervalPending = true;
    RunTicks(60);  // to 5.5 s
    // The request at 3 s was sent with the old interval, so the next is due at 4 s; from there
    // on every 0.5 s.
    const double expected[] = {3.0, 4.0, 4.5, 5.0};
    ASSERT_EQ(state.Store.PointCount, 7u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(state.Store.XData[4 + i], expected[i], 1e-9);
}

TEST_F(MeasurementCycleTest, RollingViewKeepsTheLastPointsAndScrolls) {
    state.Shell.RunMode = 2;
    StartSimulated(0.1, 100);
    RunTicks(300);  // 15 s, far more than 100 points
    EXPECT_TRUE(state.Run.TimerEnabled);
    EXPECT_EQ(state.Store.PointCount, 99u);
    EXPECT_EQ(state.Store.ShownCount, 99);
    EXPECT_EQ(state.Graphics.PlotLast, 99);
    for (std::uint32_t k = 2; k <= 99; ++k) {
        EXPECT_NEAR(state.Store.XData[k] - state.Store.XData[k - 1], 0.1, 1e-9) << k;
    }
    EXPECT_LT(state.Store.XData[1], 0.2 + 1e-9);
}

TEST_F(MeasurementCycleTest, RollingViewWithOnePointNeverIndexesBeforeTheFirst) {
    state.Shell.RunMode = 2;
    state.Run.Interval = 0.1;
    state.Store.MaxPoints = 0;  // refused: a run takes at least one point
    state.Shell.SimulationOn = 1;
    ASSERT_TRUE(cycle.PrepareRun(state));
    EXPECT_EQ(state.Store.MaxPoints, 1);
    cycle.StartRun(state);
    RunTicks(20);
    EXPECT_EQ(state.Store.PointCount, 0u);
}

TEST_F(MeasurementCycleTest, FullStoreStopsTheTimerWithTheNoRoomMessage) {
    StartSimulated(0.5, 10);
    state.Store.PointCount = 4397;
    RunTicks(5);
    EXPECT_FALSE(state.Run.TimerEnabled);
    ASSERT_EQ(dialog.Texts().size(), 1);
    EXPECT_EQ(dialog.Texts()[0],
              QStringLiteral("Der er ikke plads til flere målinger  4397> 4396"));
    EXPECT_EQ(state.Store.PointCount, 4397u);
}

TEST_F(MeasurementCycleTest, StartWithoutInstrumentAsksToConnectOne) {
    state.Run.Interval = 0.5;
    ASSERT_TRUE(cycle.PrepareRun(state));
    cycle.StartRun(state);
    EXPECT_FALSE(state.Run.TimerEnabled);
    ASSERT_EQ(dialog.Texts().size(), 1);
    EXPECT_EQ(dialog.Texts()[0], QStringLiteral("Tilslut først et apparat"));
}

TEST_F(MeasurementCycleTest, UnusableIntervalIsRefused) {
    const double bad[] = {0.0, -1.0, std::nan(""), HUGE_VAL, 1e12};
    for (double interval : bad) {
        state.Run.Interval = interval;
        EXPECT_FALSE(cycle.PrepareRun(state)) << interval;
        EXPECT_EQ(state.Store.OperationFailed, 1);
    }
}

TEST_F(MeasurementCycleTest, ManualPointsSkipFailedReadingsAndStopAtTheCount) {
    state.Run.Continuous = false;
    state.Shell.InstrumentConnected = 1;
    cycle.InstallSource(&source);
    state.Run.Interval = 1.0;
    ASSERT_TRUE(cycle.PrepareRun(state));
    state.Store.MaxPoints = 2;
    source.Script.push_back(ScriptedSource::Status(core::ReadingStatus::Failed));
    source.Script.push_back(ScriptedSource::Status(core::ReadingStatus::Invalid));
    source.Values({4.0, 5.0, 6.0});
    for (int press = 0; press < 5; ++press) {
        clock.AdvanceMs(1000);
        cycle.StartRun(state);
    }
    ASSERT_EQ(state.Store.PointCount, 2u);
    EXPECT_EQ(state.Store.YData[1][1], 4.0);
    EXPECT_NEAR(state.Store.XData[1], 3.0, 1e-9);
    EXPECT_EQ(state.Store.YData[1][2], 5.0);
    EXPECT_FALSE(state.Run.Busy);
    EXPECT_EQ(status.Messages.last(), QStringLiteral("Der er ikke plads til flere målinger"));
}

TEST_F(MeasurementCycleTest, StopKeepsThePointsAndCopiesThemToTheRawArrays) {
    StartSimulated(0.5, 100);
    RunTicks(40);
    const std::uint32_t n = state.Store.PointCount;
    ASSERT_GT(n, 2u);
    state.RunControl().StopRun(state);
    EXPECT_FALSE(state.Run.TimerEnabled);
    EXPECT_TRUE(state.Run.StoppedByUser);
    EXPECT_EQ(state.Store.PointCount, n);
    EXPECT_EQ(state.Store.XRaw[n], state.Store.XData[n]);
    EXPECT_EQ(state.Store.YRaw[1][n], state.Store.YData[1][n]);
    EXPECT_EQ(state.Shell.PanelMode, 2);
    EXPECT_EQ(state.Shell.RunMode, 1);
}

}  // namespace
}  // namespace velora::test
