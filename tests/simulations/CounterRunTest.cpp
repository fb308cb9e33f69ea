// Whole counting runs through the measurement cycle on the fake clock, with scripted dice.

#include <gtest/gtest.h>

#include "core/CycleTestSupport.h"
#include "simulations/CountingForm.h"
#include "simulations/SimulationRuns.h"
#include "simulations/SimulationWiring.h"
#include "support/SequenceRandom.h"

namespace velora::simulations {
namespace {

using namespace Qt::StringLiterals;

class CounterRunTest : public test::CycleFixture {
  protected:
    CounterRunTest() { InstallCounterKinds(state, cycle, parts); }

    // Swaps in a scripted die and hands it to the state. The fixture member owns it, so the
    // installed object lives for the rest of the test, and the next call replaces the previous
    // sequence.
    void UseRandom(std::vector<std::uint32_t> values) {
        random = std::make_unique<test::SequenceRandom>(std::move(values));
        state.InstallRandom(*random);
    }
    // Fills the counting form the way a user would, with count and background as text, a period
    // index and the spread flag. It returns the first field refused, or CountingField::None when
    // the form is taken. Because the values go in as text, a test can also feed non-numbers such
    // as "1.5".
    CountingField Accept(const char* count, const char* background, int period,
                         bool spread = false) {
        OpenCounting(state, parts.Counting);
        CountingForm form{QString::fromUtf8(count), QString::fromUtf8(background), period, spread};
        return AcceptCounting(state, parts.Counting, cycle, form);
    }

    // Wiring of the counting simulation shared with the run functions: Counting holds the choice
    // and the histogram flag, and Drawing holds the bar callback.
    SimulationParts parts;
    std::unique_ptr<test::SequenceRandom> random;
};

// A die that never shows the decay face keeps all 20000 in play; one that always shows it ends
// them all in the first period.
TEST_F(CounterRunTest, HalfLifePointsLieAtMidPeriodLessTheBackground) {
    struct Case {
        std::uint32_t face;
        const char* background;
        double y;
    };
    // Face 0 never decays, so all 20000 dice are counted each period: 20000 - 0 and 20000 - 100 =
    // 19900. Face 2 decays every die in the first period, so each point is 0 - 100 = -100.
    for (const Case c : {Case{0, "0", 20000}, Case{0, "100", 19900}, Case{2, "100", -100}}) {
        SCOPED_TRACE(c.background);
        // Rows is emptied so that each case's table rows are counted alone.
        Rows.clear();
        UseRandom({c.face});
        BeginHalfLife(state, parts.Counting);
        ASSERT_EQ(Accept("4", c.background, 0), CountingField::None);
        // Accepting only prepares the run; the timer stays off until StartRun.
        EXPECT_FALSE(state.Run.TimerEnabled);
        cycle.StartRun(state);
        RunTicks(200);
        ASSERT_EQ(state.Store.PointCount, 4u);
        ASSERT_EQ(Rows.size(), 4u);
        for (std::uint32_t k = 1; k <= 4; ++k) {
            // Period index 0 makes each period one x unit long, and each point is put at the
            // middle of its period: 0.5, 1.5, 2.5, 3.5.
            EXPECT_DOUBLE_EQ(state.Store.XData[k], k - 0.5);
            EXPECT_DOUBLE_EQ(state.Store.YData[1][k], c.y);
        }
        // X values carry one decimal (k - 0.5) and counts none.
        EXPECT_EQ(state.TableData.ColumnDecimals[1], 1);
        EXPECT_EQ(state.TableData.ColumnDecimals[2], 0);
        EXPECT_EQ(state.Run.AcquisitionKind, core::AcquireTimedReading);
        // At the end of the run the counter function is reset to CounterNone.
        EXPECT_EQ(parts.Counting.CounterFunction, CounterNone);
    }
}

// Sums of five and ten periods: ten periods of 20000 dice are 200000, past 16 bits.
TEST_F(CounterRunTest, LongPeriodsSumTheirThrows) {
    struct Case {
        int period;
        double seconds;
        double sum;
    };
    // Period indices 13 and 14 are periods of 300 s and 600 s, summing 5 and 10 throws. With face
    // 0 that gives 5 × 20000 = 100000 and 10 × 20000 = 200000, each less the background 7.
    for (const Case c : {Case{13, 300, 100000}, Case{14, 600, 200000}}) {
        SCOPED_TRACE(c.seconds);
        UseRandom({0});
        BeginHalfLife(state, parts.Counting);
        ASSERT_EQ(Accept("2", "7", c.period), CountingField::None);
        cycle.StartRun(state);
        RunTicks(40000);
        ASSERT_EQ(state.Store.PointCount, 2u);
        EXPECT_DOUBLE_EQ(state.Store.XData[1], c.seconds / 2);
        // The second point lies at one and a half periods, for example 450 s for the 300 s period.
        EXPECT_DOUBLE_EQ(state.Store.XData[2], c.seconds * 1.5);
        EXPECT_DOUBLE_EQ(state.Store.YData[1][1], c.sum - 7);
        EXPECT_DOUBLE_EQ(state.Store.YData[1][2], c.sum - 7);
    }
}

TEST_F(CounterRunTest, PoissonRunFillsBinsAndEndsAfterOneDrawMore) {
    UseRandom({9});  // every trial a success: each draw counts 100
    std::vector<GrownBar> bars;
    // Collects every bar the run asks to draw. With 21 draws there is one bar per draw, growing
    // its bin one unit at a time from 0 to 21.
    parts.Drawing.GrownBars = [&bars](core::AppState&, const std::vector<GrownBar>& b) {
        bars.insert(bars.end(), b.begin(), b.end());
    };
    BeginPoisson(state, parts.Counting);
    ASSERT_EQ(Accept("20", "0", 0), CountingField::None);
    // The accepted count becomes MaxPoints.
    EXPECT_EQ(state.Store.MaxPoints, 20);
    // The histogram is set up after the form is accepted and before StartRun.
    SetUpHistogram(state, parts.Counting);
    cycle.StartRun(state);
    RunTicks(2000);
    EXPECT_FALSE(state.Run.TimerEnabled);
    // All 21 draws fall in the bin for 100. Bin i holds the count i - 1, so counts 0..100 use bins
    // 1..101, as XData[50] = 49 shows.
    EXPECT_DOUBLE_EQ(state.Store.YData[1][101], 21.0);
    EXPECT_EQ(state.Store.PointCount, 101u);  // the bins
    EXPECT_EQ(state.Store.RangeLast, 101u);
    EXPECT_DOUBLE_EQ(state.Store.XData[101], 100.0);
    EXPECT_DOUBLE_EQ(state.Store.XData[50], 49.0);
    ASSERT_EQ(bars.size(), 21u);
    EXPECT_DOUBLE_EQ(bars[0].From, 0.0);
    EXPECT_DOUBLE_EQ(bars[20].To, 21.0);
    // A description line comes first, then mean and spread with a decimal comma. Every draw is
    // 100, so the spread is 0,00.
    EXPECT_EQ(
        memo.Lines(),
        (QStringList{QStringLiteral("Simuleret binomialfordeling: 100 forsøg, p = 0,1 "
                                    "(middelværdi 10, spredning 3)"),
                     QStringLiteral("Middelværdi 100,00"), QStringLiteral("Spredning   0,00")}));
    EXPECT_TRUE(hooks.Log.contains(QStringLiteral("Redraw")));
    // The end of the run clears the histogram flag.
    EXPECT_FALSE(parts.Counting.HistogramRun);
}

// A scaling command over a finished histogram writes the statistics of the bins in its range
// (those the overlay describes); not while a run collects, nor for ten bins or fewer.
TEST_F(CounterRunTest, ScalingCommandWritesTheStatisticsAgain) {
    auto& store = state.Store;
    store.GraphStyle = core::GraphStyleCounting;
    // Bin i stands for the count i - 1, as in a finished histogram run.
    for (std::uint32_t i = 1; i <= 20; ++i) {
        store.XData[i] = i - 1.0;
        store.YData[1][i] = 0.0;
    }
    store.YData[1][4] = 2;   // two draws of 3
    store.YData[1][6] = 2;   // two of 5
    store.YData[1][16] = 1;  // one of 15
    const struct {
        std::uint32_t Points, First, Last;
        bool Running;
        QStringList Lines;
    } cases[] = {
        {20, 1, 20, false, {u"Middelværdi 6,20"_s, u"Spredning   4,49"_s}},
        {20, 1, 10, false, {u"Middelværdi 4,00"_s, u"Spredning   1,00"_s}},
        {20, 1, 10, true, {}},
        {20, 8, 12, false, {}},  // no draws in the range
        {10, 1, 10, false, {}},
    };
    for (const auto& c : cases) {
        // The trace tag is First × 100 + Last, so the range 8..12 shows as 812.
        SCOPED_TRACE(c.First * 100 + c.Last);
        memo.Clear();
        store.PointCount = c.Points;
        store.RangeFirst = c.First;
        store.RangeLast = c.Last;
        parts.Counting.HistogramRun = c.Running;
        // Rescaling the axes is what triggers the statistics; it writes nothing when a run
        // collects, when the range holds no draws, or when there are ten bins or fewer.
        state.AnalysisHooks().AxesRescaled();
        EXPECT_EQ(memo.Lines(), c.Lines);
    }
}

TEST_F(CounterRunTest, PoissonCancelKeepsTheChoiceButSetsNothingUp) {
    BeginPoisson(state, parts.Counting);
    // Opening the dialog for Poisson hides the background and disables spread, and shows the count
    // limit of 30000.
    const CountingView view = OpenCounting(state, parts.Counting);
    EXPECT_EQ(view.Caption, QStringLiteral("Måleparametre for Poisson"));
    EXPECT_FALSE(view.BackgroundShown);
    EXPECT_FALSE(view.SpreadEnabled);
    EXPECT_EQ(view.LimitText, QStringLiteral("[1..30000]"));
    CancelCounting(state);
    // Cancelling leaves the simulation chosen, counting style and MaxPoints at 4396. It does not
    // set up the histogram or its acquisition kind.
    EXPECT_EQ(state.Store.MaxPoints, 4396);
    EXPECT_EQ(state.Store.GraphStyle, core::GraphStyleCounting);
    EXPECT_EQ(state.Shell.SimulationOn, 1);
    EXPECT_EQ(state.Shell.ApparatusNumber, SimulatedRatemeter);
    EXPECT_FALSE(parts.Counting.HistogramRun);
    EXPECT_NE(state.Run.AcquisitionKind, core::AcquireCountingHistogram);
}

TEST_F(CounterRunTest, CountAndBackgroundOutsideTheirRangesAreRefused) {
    struct Case {
        bool poisson;
        const char* count;
        const char* background;
        CountingField refused;
    };
    // The half-life count must be a whole number from 1 to 4396 and the background from 0 to 1000.
    // The Poisson count may go up to 30000.
    const Case cases[] = {
        {false, "0", "0", CountingField::Count},
        {false, "4397", "0", CountingField::Count},
        {false, "1.5", "0", CountingField::Count},
        {false, "4396", "-1", CountingField::Background},
        {false, "10", "1001", CountingField::Background},
        {false, "10", "1000", CountingField::None},
        {true, "30001", "0", CountingField::Count},
        {true, "30000", "0", CountingField::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " " + c.background);
        if (c.poisson)
            BeginPoisson(state, parts.Counting);
        else
            BeginHalfLife(state, parts.Counting);
        EXPECT_EQ(Accept(c.count, c.background, 0), c.refused);
    }
}

// Serves the scripted replies front first. A reading is ready while any reply is left, and
// TakeReply expects at least one to remain.
class ScriptedReplies final : public ICounterReplies {
  public:
    bool ReadingReady(core::AppState&, std::int64_t, bool) override { return !Replies.empty(); }
    QByteArray TakeReply(core::AppState&) override {
        const QByteArray r = Replies.front();
        Replies.erase(Replies.begin());
        return r;
    }
    std::vector<QByteArray> Replies;
};

// A negative or unreadable reply has no bin: it is not counted as a draw.
TEST_F(CounterRunTest, HistogramCountsOnlyReadableCounts) {
    BeginPoisson(state, parts.Counting);
    SetUpHistogram(state, parts.Counting);
    state.Store.MaxPoints = 100;
    // The timer flag is set by hand so that each tick acts as if a run were going.
    state.Run.TimerEnabled = true;
    ScriptedReplies replies;
    // "-1" is negative, and "abc" and "" are unreadable, so none of them is binned. "3,4" is read
    // with a decimal comma and rounds to 3, which goes to bin 4; "-0,4" rounds to 0, which goes to
    // bin 1.
    replies.Replies = {"-1", "abc", "", "3,4", "-0,4"};
    for (int i = 0; i < 5; ++i)
        HistogramTick(state, cycle, replies, parts.Drawing);
    EXPECT_EQ(state.Store.PointCount, 2u);
    EXPECT_DOUBLE_EQ(state.Store.YData[1][4], 1.0);
    EXPECT_DOUBLE_EQ(state.Store.YData[1][1], 1.0);  // -0.4 rounds to the count 0
    // The range ends at the highest bin that got a draw.
    EXPECT_EQ(state.Store.RangeLast, 4u);
}

}  // namespace
}  // namespace velora::simulations
