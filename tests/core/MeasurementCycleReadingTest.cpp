// The reading rules of the measurement cycle with a scripted source: averaging of valid
// readings, the change filter, the triggers, and the status texts and interval rules.

#include <gtest/gtest.h>

#include <cmath>

#include "CycleTestSupport.h"
#include "core/RunTexts.h"

namespace velora::test {
namespace {

class MeasurementCycleReadingTest : public CycleFixture {
  protected:
    void StartAveraged(double interval, double minInterval) {
        const core::AveragingChoice c = core::ChooseAveraging(interval, minInterval, true);
        state.Run.Averaging = c.Averaging;
        state.Run.AverageEvery = c.AverageEvery;
        StartScripted(c.Interval, 100);
    }
};

TEST_F(MeasurementCycleReadingTest, AveragingChoiceFollowsTheSmallestInterval) {
    struct Case {
        double Interval, MinInterval;
        bool Averages;  // false: the instrument never averages
        bool Averaging;
        int Every, Ticks;
    };
    const Case cases[] = {
        {10.0, 0.5, true, true, 20, 10},
        {0.5, 0.05, true, true, 10, 1},  // a one-tick instrument: a point every 0.5 s, not 0.55
        {1.0, 0.05, true, true, 20, 1},
        {2.0, 0.15, true, true, 13, 3},  // 13.3 readings: the nearest whole group
        {1.0, 0.1, true, true, 10, 2},
        {4.0, 0.5, true, false, 0, 80},
        {10.0, 0.5, false, false, 0, 200},
        {1.0, 0.01, true, false, 0, 20},  // smallest interval under one tick: no division by zero
        {1.0, 0.0, true, false, 0, 20},
        {0.01, 0.0, true, false, 0, 1},  // below one tick: still one
                                         // tick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Interval);
        const core::AveragingChoice got =
            core::ChooseAveraging(c.Interval, c.MinInterval, c.Averages);
        EXPECT_EQ(got.Averaging, c.Averaging);
        EXPECT_EQ(got.AverageEvery, c.Every);
        EXPECT_EQ(got.IntervalTicks, c.Ticks);
    }
}

TEST_F(MeasurementCycleReadingTest, AveragedPointIsTheMeanOfTheFirstThreeAtTheSecond) {
    StartAveraged(10.0, 0.5);
    for (int i = 1; i <= 45; ++i)
        source.Script.push_back(ScriptedSource::Value(i));
    RunTicks(440);  // 22 s: two whole groups of 20 readings
    ASSERT_EQ(state.Store.PointCount, 3u);
    EXPECT_DOUBLE_EQ(state.Store.YData[1][1], 2.0);   // readings 1, 2, 3
    EXPECT_DOUBLE_EQ(state.Store.YData[1][2], 22.0);  // readings 21, 22, 23
    EXPECT_DOUBLE_EQ(state.Store.YData[1][3], 42.0);
    EXPECT_NEAR(state.Store.XData[2] - state.Store.XData[1], 10.0, 0.051);
    EXPECT_NEAR(state.Store.XData[3], 20.5, 1e-9);  // the second reading of the third group
    EXPECT_EQ(state.Run.AverageEvery, 20);
}

TEST_F(MeasurementCycleReadingTest, AveragedPointsOfAOneTickInstrumentComeAtTheChosenInterval) {
    StartAveraged(0.5, 0.05);
    for (int i = 1; i <= 60; ++i)
        source.Script.push_back(ScriptedSource::Value(i));
    RunTicks(52);
    ASSERT_GE(state.Store.PointCount, 5u);
    for (std::uint32_t n = 2; n <= 5; ++n)
        EXPECT_NEAR(state.Store.XData[n] - state.Store.XData[n - 1], 0.5, 1e-9) << n;
    // Whole milliseconds, as an unaveraged point's time is.
    for (std::uint32_t n = 1; n <= 5; ++n)
        EXPECT_EQ(state.Store.XData[n], std::round(state.Store.XData[n] * 1000.0) / 1000.0) << n;
}

TEST_F(MeasurementCycleReadingTest, AveragingCountsOnlyValidReadings) {
    using core::ReadingStatus;
    StartAveraged(10.0, 0.5);
    auto& script = source.Script;
    // Group 1: a failed and an invalid reading among the three.
    script.push_back(ScriptedSource::Status(ReadingStatus::Failed));
    script.push_back(ScriptedSource::Value(4.0));
    script.push_back(ScriptedSource::Status(ReadingStatus::Invalid));
    for (int i = 0; i < 17; ++i)
        script.push_back(ScriptedSource::Value(100.0));
    // Group 2: nothing valid, so no point.
    for (int i = 0; i < 3; ++i)
        script.push_back(ScriptedSource::Status(ReadingStatus::Failed));
    RunTicks(420);
    ASSERT_EQ(state.Store.PointCount, 1u);
    EXPECT_DOUBLE_EQ(state.Store.YData[1][1], 4.0);
}

TEST_F(MeasurementCycleReadingTest, ChangeFilterDropsTheMiddleOfAFlatStretchAndShowsTheMovedPoint) {
    state.Run.ChangeThreshold = 0.5;
    StartScripted(0.5, 3);
    source.Values({1.0, 1.1, 1.2, 3.0});
    RunTicks(100);
    ASSERT_EQ(state.Store.PointCount, 3u);
    EXPECT_DOUBLE_EQ(state.Store.YData[1][1], 1.0);
    EXPECT_DOUBLE_EQ(state.Store.YData[1][2], 1.2);
    EXPECT_DOUBLE_EQ(state.Store.YData[1][3], 3.0);
    // Every row the table got last for an index agrees with the store.
    for (std::uint32_t k = 1; k <= 3; ++k) {
        const TableRow* last = nullptr;
        for (const TableRow& r : Rows) {
            if (r.K == k)
                last = &r;
        }
        ASSERT_NE(last, nullptr) << k;
        EXPECT_EQ(last->Y, state.Store.YData[1][k]) << k;
        EXPECT_EQ(last->X, state.Store.XData[k]) << k;
    }
}

TEST_F(MeasurementCycleReadingTest, TriggersStartTheRunAtTheFiringReading) {
    struct Case {
        std::uint16_t Kind;
        double Level;
        std::vector<double> Values;
        double FirstStored;
    };
    const Case cases[] = {
        {1, 2.0, {5.0, 4.0, 1.0, 0.0}, 1.0},       // "Mindre"
        {2, 5.0, {1.0, 3.0, 6.0, 7.0}, 6.0},       // "Større"
        {3, 2.0, {10.0, 9.0, 7.0, 6.0}, 7.0},      // "Faldende" from the first reading
        {4, 2.0, {10.0, 11.0, 12.5, 13.0}, 12.5},  // "Stigende"
        {5, 0.0, {1.0, 2.0, 3.0, 4.0}, 3.0},       // "Ur": one second after the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        source.Script.clear();
        for (double v : c.Values)
            source.Script.push_back(ScriptedSource::Value(v));
        state.Run.TriggerKind = c.Kind;
        state.Run.TriggerLevel = c.Level;
        state.Run.TriggerTime = clock.WallTime().addMSecs(1000);
        StartScripted(0.5, 2);
        RunTicks(200);
        EXPECT_FALSE(state.Run.TimerEnabled);
        ASSERT_EQ(state.Store.PointCount, 2u);
        EXPECT_DOUBLE_EQ(state.Store.YData[1][1], c.FirstStored);
        EXPECT_DOUBLE_EQ(state.Store.XData[1], 0.0);
        // Counted from the request of the firing reading, the next is one interval later.
        EXPECT_DOUBLE_EQ(state.Store.XData[2], 0.5);
    }
}

TEST_F(MeasurementCycleReadingTest, AlarmStopEndsTheRunAfterStoringTheReading) {
    state.Graphics.Alarms.YmaxAlarmOn = 1;
    state.Graphics.Alarms.YmaxAlarm = 2.5;
    state.Graphics.Alarms.YmaxAlarmAction = 2;
    StartSimulated(0.5, 100);
    RunTicks(200);
    EXPECT_FALSE(state.Run.TimerEnabled);
    EXPECT_EQ(state.Store.PointCount, 4u);  // 0, 1, 2, 3: the reading 3 set it off
    EXPECT_EQ(state.Shell.PanelMode, 2);
}

TEST_F(MeasurementCycleReadingTest, RunStatusTexts) {
    struct Case {
        double Interval;
        std::uint16_t Every;  // 0: no averaging
        const char16_t* Text;
    };
    const Case cases[] = {
        {0.005, 0, u"Måler  hvert 0,005 sek, indtil n = 10"},
        {0.05, 0, u"Måler  hvert 0,05 sek, indtil n = 10"},
        {0.5, 0, u"Måler  hvert 0,5 sek, indtil n = 10"},
        {2.0, 0, u"Måler  hvert 2 sek, indtil n = 10"},
        {0.5, 20, u"Måler  hvert 10 sek, indtil n = 10, data midles"},
        {0.05, 7, u"Måler  hvert 0,35 sek, indtil n = 10, data midles"},
        {0.0005, 0, u"Måler indtil n = 10"},
    };
    state.Store.MaxPoints = 10;
    for (const Case& c : cases) {
        state.Run.Interval = c.Interval;
        state.Run.Averaging = c.Every > 0;
        state.Run.AverageEvery = c.Every;
        EXPECT_EQ(core::RunStatusText(state), QString::fromUtf16(c.Text)) << c.Interval;
    }
    state.Run.Interval = 1.0;
    state.Run.Averaging = false;
    state.Shell.RunMode = 2;
    state.Run.SaveContinuously = true;
    EXPECT_EQ(
        core::RunStatusText(state),
        QStringLiteral("Måler  hvert 1 sek, indtil n = 10 og indtil stop!, data gemmes løbende."));
}

}  // namespace
}  // namespace velora::test
