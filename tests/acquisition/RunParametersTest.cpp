/*
 * Tests the run-parameter dialog logic. LoadRunParameterForm turns state into a form of texts,
 * with a decimal comma as in "0,5". ApplyRunParameters checks the fields in a fixed order. On the
 * first bad field it returns that field and its page and leaves state as it was; otherwise it
 * writes state. Further tests cover sensor-file parsing, ChooseSensor, ChooseTriggerKind and the
 * layout flags. They also cover the new-interval dialog applied during a run and
 * table::WriteRunRow.
 */
#include <gtest/gtest.h>

#include "acquisition/NewInterval.h"
#include "acquisition/RunParameters.h"
#include "acquisition/SensorList.h"
#include "support/StateFixture.h"
#include "table/RunRows.h"

namespace velora::acquisition {
namespace {

// A fixed moment keeps the trigger times, memo text and table cells deterministic.
const QDateTime kNow(QDate(2026, 3, 4), QTime(10, 30, 0));

class RunParametersTest : public test::StateFixture {
  protected:
    // Simulation is on. Load passes only the time of kNow, while Apply passes the full date and
    // time.
    RunParametersTest() { state.Shell.SimulationOn = 1; }
    RunParameterForm Load() { return LoadRunParameterForm(state, sensors, kNow.time()); }
    ParameterCheck Apply(const RunParameterForm& f) {
        return ApplyRunParameters(state, f, sensors, kNow);
    }
    // One sensor, with label, y text, factor 50 and offset -2.5. ChooseSensor numbers it 1, since
    // 0 means no sensor.
    std::vector<Sensor> sensors = {{QStringLiteral("Tryk"), QStringLiteral("P/kPa"), 50.0, -2.5}};
};

// A line holds label, text, factor and offset separated by double quotes. Spaces are trimmed, and
// a comma or a point is accepted as the decimal mark.
TEST(SensorListTest, ReadsLabelTextFactorAndOffset) {
    struct Case {
        const char* line;
        Sensor expected;
    } cases[] = {
        {"Tryk\"P/kPa\"50\"-2,5", {QStringLiteral("Tryk"), QStringLiteral("P/kPa"), 50, -2.5}},
        {"Lys \"E/lux\" 1.5 \" 0.25 ", {QStringLiteral("Lys"), QStringLiteral("E/lux"), 1.5, 0.25}},
        // An unreadable factor is 1, an unreadable or missing offset 0.
        {"Kraft\"F/N\"x\"y", {QStringLiteral("Kraft"), QStringLiteral("F/N"), 1, 0}},
        {"Kraft\"F/N\"3", {QStringLiteral("Kraft"), QStringLiteral("F/N"), 3, 0}},
        // Everything after the third quote is the offset.
        {"A\"y\"2\"4\"5", {QStringLiteral("A"), QStringLiteral("y"), 2, 0}},
        {"\xb0 C\"t/\xb0"
         "C\"1\"0",
         {QStringLiteral("° C"), QStringLiteral("t/°C"), 1, 0}},
    };
    for (const Case& c : cases) {
        const auto sensors = ParseSensorList(QByteArray(c.line));
        ASSERT_EQ(sensors.size(), 1u) << c.line;
        EXPECT_EQ(sensors[0], c.expected) << c.line;
    }
    // Blank and whitespace-only lines are skipped, and CR LF and CR line ends both split entries.
    EXPECT_EQ(ParseSensorList("a\"b\"1\"0\r\n\r\n  \nc\"d\"2\"0\r").size(), 2u);
}

TEST_F(RunParametersTest, OkChecksFieldsInOrderAndChangesNothingOnRefusal) {
    state.Serial.Apparatus.minInterval = 2.0;
    state.Run.Interval = 5.0;
    struct Case {
        const char* field;
        QString RunParameterForm::*member;
        const char* text;
        ParameterField focus;
        ParameterPage page;
    } cases[] = {
        {"time below the minimum", &RunParameterForm::Time, "0,5", ParameterField::Time,
         ParameterPage::Measure},
        {"time not a number", &RunParameterForm::Time, "to", ParameterField::Time,
         ParameterPage::Measure},
        {"time not finite", &RunParameterForm::Time, "1e400", ParameterField::Time,
         ParameterPage::Measure},
        {"time absurd", &RunParameterForm::Time, "1e9", ParameterField::Time,
         ParameterPage::Measure},
        {"threshold", &RunParameterForm::Threshold, "lidt", ParameterField::Threshold,
         ParameterPage::Measure},
        {"count zero", &RunParameterForm::MaxCount, "0", ParameterField::MaxCount,
         ParameterPage::Measure},
        {"count not integer", &RunParameterForm::MaxCount, "2,5", ParameterField::MaxCount,
         ParameterPage::Measure},
        {"x factor", &RunParameterForm::XFactor, "", ParameterField::XFactor,
         ParameterPage::Probes},
        {"y factor", &RunParameterForm::YFactor, "a", ParameterField::YFactor,
         ParameterPage::Probes},
        {"y offset", &RunParameterForm::YOffset, "-", ParameterField::YOffset,
         ParameterPage::Probes},
    };
    // Each row spoils a single field on a freshly loaded form. The check must point at that field
    // and page, and the interval must stay at 5.0.
    for (const Case& c : cases) {
        RunParameterForm f = Load();
        f.*(c.member) = QString::fromUtf8(c.text);
        const ParameterCheck check = Apply(f);
        EXPECT_EQ(check.Field, c.focus) << c.field;
        EXPECT_EQ(check.Page, c.page) << c.field;
        EXPECT_EQ(state.Run.Interval, 5.0) << c.field;
    }
    RunParameterForm f = Load();
    // The trigger level is checked only when a trigger kind that reads it, here 2, is chosen.
    f.TriggerKind = 2;
    f.TriggerLevel = QStringLiteral("høj");
    EXPECT_EQ(Apply(f).Field, ParameterField::TriggerLevel);
}

TEST_F(RunParametersTest, ReturnEachRaisesATooShortTime) {
    state.Serial.Apparatus.minInterval = 2.0;
    RunParameterForm f = Load();
    f.Time = QStringLiteral("0,5");
    EXPECT_EQ(Apply(f).Field, ParameterField::Time);
    f.ReturnEach = true;
    // With ReturnEach set, 0,5 is raised to the 2.0 minimum instead of being refused, and the run
    // is not continuous.
    ASSERT_TRUE(Apply(f).Ok());
    EXPECT_EQ(state.Run.Interval, 2.0);
    EXPECT_FALSE(state.Run.Continuous);
}

TEST_F(RunParametersTest, AveragingFollowsTheInstrumentsSmallestInterval) {
    struct Case {
        double minInterval;
        const char* time;
        bool averaging;
        int every;
        double interval;
        int ticks;
    } cases[] = {
        {1.0, "10", true, 10, 1.0, 20},  // a balance read every second, a point per 10 s
        {0.5, "10", true, 20, 0.5, 10},
        {1.0, "9,9", false, 0, 9.9, 198},  // under ten smallest intervals
        {0.0, "0,5", false, 0, 0.5, 10},   // the simulation has no smallest interval
        {0.0, "0,05", false, 0, 0.05, 1},
    };
    // Ticks are 50 ms, so 1.0 s is 20 ticks and 9.9 s is 198. From ten smallest intervals upward
    // the instrument is read at its minimum and averaged: 10 s with a 0.5 s minimum gives 20
    // readings per point.
    for (const Case& c : cases) {
        state.Serial.Apparatus.minInterval = c.minInterval;
        RunParameterForm f = Load();
        f.Time = QString::fromUtf8(c.time);
        ASSERT_TRUE(Apply(f).Ok()) << c.time;
        EXPECT_EQ(state.Run.Averaging, c.averaging) << c.time;
        EXPECT_EQ(state.Run.AverageEvery, c.every) << c.time;
        EXPECT_DOUBLE_EQ(state.Run.Interval, c.interval) << c.time;
        EXPECT_EQ(state.Run.IntervalTicks, c.ticks) << c.time;
        EXPECT_EQ(state.Run.AcquisitionKind, 0);
    }
}

TEST_F(RunParametersTest, OpeningRaisesTheIntervalAndCutsTheCount) {
    state.Serial.Apparatus.minInterval = 0.5;
    state.Run.Interval = 0.1;
    state.Store.MaxPoints = 5000;
    const RunParameterForm f = Load();
    EXPECT_EQ(f.XName, QStringLiteral("t/s"));  // the graph had no x name of its own
    EXPECT_EQ(f.Time, QStringLiteral("0,5"));
    // Loading raises the 0.1 interval to the 0.5 minimum and cuts MaxPoints from 5000 to 4396.
    EXPECT_EQ(f.MaxCount, QStringLiteral("4396"));
    const RunParameterLayout l = RunParameterLayoutFor(state);
    EXPECT_EQ(l.MaxLabel, QStringLiteral("Max antal målinger: [1..4396]"));
    EXPECT_EQ(l.MinTimeLabel, QStringLiteral("mindste tid 0,5"));
    EXPECT_TRUE(l.ThresholdShown);
    EXPECT_FALSE(l.RestartShown);

    state.Serial.Apparatus.minInterval = 0.0;
    // With no minimum interval the label shows the 0,05 floor. Run mode 2 hides the threshold and
    // shows restart.
    EXPECT_EQ(RunParameterLayoutFor(state).MinTimeLabel, QStringLiteral("mindste tid 0,05"));
    state.Shell.RunMode = 2;
    EXPECT_FALSE(RunParameterLayoutFor(state).ThresholdShown);
    EXPECT_TRUE(RunParameterLayoutFor(state).RestartShown);
}

TEST_F(RunParametersTest, SensorCalibratesTheYAxisAndNoneRestoresIt) {
    state.Store.YName = QStringLiteral("U/V");
    RunParameterForm f = Load();
    // The y fields are filled from sensor 1 using a comma decimal. After Apply, the probes page
    // opens first.
    ChooseSensor(f, sensors, 1, QStringLiteral("U/V"), u',');
    EXPECT_EQ(f.YName, QStringLiteral("P/kPa"));
    EXPECT_EQ(f.YFactor, QStringLiteral("50"));
    EXPECT_EQ(f.YOffset, QStringLiteral("-2,5"));
    ASSERT_TRUE(Apply(f).Ok());
    EXPECT_EQ(state.Store.YName, QStringLiteral("P/kPa"));
    EXPECT_EQ(state.Run.YFactor, 50.0);
    EXPECT_EQ(state.Run.YOffset, -2.5);
    EXPECT_TRUE(state.Run.SensorChosen);
    EXPECT_EQ(RunParameterLayoutFor(state).FirstPage, ParameterPage::Probes);

    // Opening again shows the sensor; choosing none gives the instrument's own text back.
    f = Load();
    EXPECT_EQ(f.SensorIndex, 1);
    // Choosing 0 puts back the y name passed in, here the instrument's own, and resets the factor
    // to "1,0".
    ChooseSensor(f, sensors, 0, state.Run.InstrumentYName, u',');
    EXPECT_EQ(f.YName, QStringLiteral("U/V"));
    EXPECT_EQ(f.YFactor, QStringLiteral("1,0"));
    ASSERT_TRUE(Apply(f).Ok());
    EXPECT_FALSE(state.Run.SensorChosen);
    EXPECT_EQ(state.Store.YName, QStringLiteral("U/V"));
}

TEST_F(RunParametersTest, TriggerStartsTodayOrNowAndClearsReturnEach) {
    RunParameterForm f = Load();
    f.ReturnEach = true;
    // Choosing trigger kind 5 clears ReturnEach.
    ChooseTriggerKind(f, 5);
    EXPECT_FALSE(f.ReturnEach);
    f.StartTime = QTime(11, 0, 0);
    ASSERT_TRUE(Apply(f).Ok());
    // A start time later than now triggers today at that time, and an earlier one triggers at
    // once, at kNow.
    EXPECT_EQ(state.Run.TriggerTime, QDateTime(kNow.date(), QTime(11, 0, 0)));
    EXPECT_TRUE(state.Run.WaitingForTrigger);
    EXPECT_EQ(TriggerMemoLines(state, kNow, u','),
              (QStringList{QStringLiteral("Trigning aktiv:"),
                           QStringLiteral("Målingerne starter, når tiden >= 11:00:00"),
                           QStringLiteral("kl: 10:30:00")}));
    f.StartTime = QTime(9, 0, 0);  // already passed
    ASSERT_TRUE(Apply(f).Ok());
    EXPECT_EQ(state.Run.TriggerTime, kNow);

    ChooseTriggerKind(f, 2);
    f.TriggerLevel = QStringLiteral("20,5");
    ASSERT_TRUE(Apply(f).Ok());
    // The trigger level is shown with two decimals, so 20,5 becomes 20,50.
    EXPECT_EQ(TriggerMemoLines(state, kNow, u',').value(1),
              QStringLiteral("Målingerne starter, når indgang >= 20,50"));
}

// Run mode 2 zeroes the threshold, trigger and continuous saving. It makes the run continuous
// despite ReturnEach and keeps Restart.
TEST_F(RunParametersTest, RollingViewKeepsNoThresholdTriggerOrSaving) {
    state.Shell.RunMode = 2;
    state.Run.ChangeThreshold = 0.5;
    RunParameterForm f = Load();
    f.Threshold = QStringLiteral("ikke vist");  // hidden, so never read
    f.TriggerKind = 2;
    f.SaveContinuously = true;
    f.ReturnEach = true;
    f.Restart = true;
    ASSERT_TRUE(Apply(f).Ok());
    EXPECT_EQ(state.Run.ChangeThreshold, 0.0);
    EXPECT_EQ(state.Run.TriggerKind, 0);
    EXPECT_FALSE(state.Run.SaveContinuously);
    EXPECT_TRUE(state.Run.Continuous);
    EXPECT_TRUE(state.Run.RestartFlag);
}

TEST_F(RunParametersTest, NewIntervalWaitsForTheNextDueTime) {
    state.Store.MaxPoints = 10;
    state.Run.Interval = 0.5;
    const NewIntervalTexts texts = NewIntervalDialogTexts(state);
    EXPECT_EQ(texts.Value, QStringLiteral("0,5"));
    EXPECT_EQ(texts.Hint, QStringLiteral(" [0,05..."));
    // Empty, non-numeric, zero, negative and NaN texts are refused, as is 0,01, which is below the
    // 0,05 floor in the hint. None of them sets a pending change.
    for (const char* bad : {"", "x", "0", "-1", "nan", "0,01"}) {
        EXPECT_FALSE(ApplyNewInterval(state, QString::fromUtf8(bad))) << bad;
        EXPECT_FALSE(state.Run.NewIntervalPending) << bad;
    }
    ASSERT_TRUE(ApplyNewInterval(state, QStringLiteral("0,70")));
    EXPECT_TRUE(state.Run.NewIntervalPending);
    // 0.70 s over 50 ms ticks gives 14 ticks. The current interval changes only at the next due
    // time.
    EXPECT_EQ(state.Run.NewIntervalTicks, 14);
    EXPECT_EQ(state.Run.Interval, 0.5);  // until the next due time
    EXPECT_EQ(status.Messages.back(), QStringLiteral("Måler  hvert 0,70 sek, indtil n = 10"));

    state.Serial.Apparatus.minInterval = 0.5;
    ASSERT_TRUE(ApplyNewInterval(state, QStringLiteral("10")));
    EXPECT_TRUE(state.Run.NewAveraging);
    // 10 s with a 0.5 s minimum averages 20 readings per point, and the status text says so.
    EXPECT_EQ(state.Run.NewAverageEvery, 20);
    EXPECT_EQ(status.Messages.back(),
              QStringLiteral("Måler  hvert 10 sek, indtil n = 10, data midles"));
}

TEST_F(RunParametersTest, RunRowsCarryDateTimeAndRowNumber) {
    state.Store.XData[3] = 1.5;
    state.Store.YData[1][3] = 7.0;
    state.TableData.DateTimeColumns = true;
    // Writing point 3 puts x and y in column values 3 and 4. The text cells go one row further
    // down, to row 4. Cell column 0 holds the point number right-justified to width 3, column 1
    // the date as day-month-year with dashes, and column 2 the time.
    table::WriteRunRow(state, 3, kNow);
    const auto& t = state.TableData;
    EXPECT_EQ(t.ColumnValues[3][3], 1.5);
    EXPECT_EQ(t.ColumnValues[4][3], 7.0);
    EXPECT_EQ(t.Cells[1][4], QStringLiteral("04-03-2026"));
    EXPECT_EQ(t.Cells[2][4], QStringLiteral("10:30:00"));
    EXPECT_EQ(t.Cells[0][4], QStringLiteral("  3"));
    EXPECT_EQ(t.RowCount, 5);
}

}  // namespace
}  // namespace velora::acquisition
