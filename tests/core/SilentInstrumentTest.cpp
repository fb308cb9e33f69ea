// An instrument that stops answering during a run: failed readings give no point and the run
// goes on, but after a few of them in a row the memo and the status line say so, once; a line
// that hung up ends the run with every point kept. No message box comes per reading.

#include <gtest/gtest.h>

#include "CycleTestSupport.h"
#include "core/RunTexts.h"

namespace velora::test {
namespace {

using core::ReadingStatus;

class SilentInstrumentTest : public CycleFixture {
  protected:
    int MemoCount(const char* text) const {
        return static_cast<int>(memo.Lines().count(QString::fromUtf8(text)));
    }
    // Ticks until the source has had n more requests (bounded).
    void TicksForRequests(int n) {
        const int until = source.Requests + n;
        for (int i = 0; i < 4000 && state.Run.TimerEnabled && source.Requests < until; ++i) {
            clock.AdvanceMs(50);
            state.RunControl().Tick(state);
        }
    }
};

TEST_F(SilentInstrumentTest, FailedReadingsInARowOverTheTimeOutAreSaidOnce) {
    struct Case {
        const char* Name;
        double Interval;
        int Failures;
        bool Said;
    };
    // The time-out is 1 s: three failures must also span it, so a fast run over a slow reply
    // is not called silent at once.
    const Case cases[] = {
        {"two at 1 s", 1.0, 2, false},
        {"three at 1 s", 1.0, 3, true},
        {"three at 0.2 s, within the time-out", 0.2, 3, false},
        {"six at 0.2 s", 0.2, 6, true},
        {"twenty at 0.2 s", 0.2, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        memo.Clear();
        status.Messages.clear();
        const std::size_t boxes = dialog.Shown().size();
        source.Script.clear();
        Rows.clear();
        state.Serial.Apparatus.timeoutSeconds = 1;
        source.Values({1.0, 2.0});
        for (int i = 0; i < c.Failures; ++i)
            source.Script.push_back(ScriptedSource::Status(ReadingStatus::Failed));
        source.Values({3.0, 4.0, 5.0});
        StartScripted(c.Interval, 5);
        RunTicks(2000);

        EXPECT_FALSE(state.Run.TimerEnabled);
        EXPECT_EQ(state.Store.PointCount, 5u);  // the run went on through the failures
        EXPECT_EQ(Rows.size(), 5u);
        EXPECT_EQ(MemoCount(core::NotAnsweringText), c.Said ? 1 : 0);
        EXPECT_EQ(MemoCount(core::AnsweringAgainText), c.Said ? 1 : 0);
        EXPECT_EQ(status.Messages.count(QString::fromUtf8(core::NotAnsweringText)), c.Said ? 1 : 0);
        EXPECT_EQ(dialog.Shown().size(), boxes) << dialog.Texts().join(u'|').toStdString();
    }
}

TEST_F(SilentInstrumentTest, UnansweredRequestsAreSaidOnceUntilTheInstrumentAnswersAgain) {
    state.Serial.Apparatus.timeoutSeconds = 1;
    for (int i = 0; i < 10; ++i)
        source.Values({static_cast<double>(i)});
    StartScripted(0.2, 6);
    TicksForRequests(3);
    ASSERT_EQ(state.Store.PointCount, 3u);  // the fourth reply is served at the next tick

    source.Silent = true;
    TicksForRequests(30);  // six seconds without a reply
    EXPECT_TRUE(state.Run.TimerEnabled);
    EXPECT_EQ(state.Store.PointCount, 4u);
    EXPECT_EQ(MemoCount(core::NotAnsweringText), 1);
    ASSERT_FALSE(status.Messages.isEmpty());
    EXPECT_EQ(status.Messages.back(), QString::fromUtf8(core::NotAnsweringText));

    source.Silent = false;
    RunTicks(200);
    EXPECT_FALSE(state.Run.TimerEnabled);
    EXPECT_EQ(state.Store.PointCount, 6u);
    EXPECT_EQ(MemoCount(core::NotAnsweringText), 1);
    EXPECT_EQ(MemoCount(core::AnsweringAgainText), 1);
    EXPECT_TRUE(dialog.Texts().isEmpty()) << dialog.Texts().join(u'|').toStdString();
}

TEST_F(SilentInstrumentTest, AHungUpLineEndsTheRunOnceAndKeepsEveryPoint) {
    state.Serial.CurrentPort = 2;
    for (int i = 1; i <= 20; ++i)
        source.Values({static_cast<double>(i)});
    StartScripted(0.2, 20);
    TicksForRequests(4);
    // The reply to the last request is in hand and is served at the next tick: a point too.
    const std::uint32_t taken = state.Store.PointCount + 1;
    ASSERT_GE(taken, 4u);

    state.Serial.PortTable[2].Lost = 1;  // what the serial layer leaves when the line hangs up
    state.Serial.Apparatus.timeoutSeconds = 1;
    source.TimedOutAtEnd = true;  // the box at the end of a silent run must not say it twice
    const int ticks = RunTicks(100);
    EXPECT_LE(ticks, 1);
    EXPECT_FALSE(state.Run.TimerEnabled);
    EXPECT_EQ(state.Store.PointCount, taken);
    EXPECT_EQ(Rows.size(), taken);
    for (std::uint32_t k = 1; k <= taken; ++k)
        EXPECT_DOUBLE_EQ(state.Store.YRaw[1][k], static_cast<double>(k));
    const QString lost = QStringLiteral("Forbindelsen til apparatet er afbrudt (COM3)");
    EXPECT_EQ(state.Run.LostText, lost);
    ASSERT_FALSE(status.Messages.isEmpty());
    EXPECT_EQ(status.Messages.back(), lost);  // over the end's "Målingerne afsluttet"
    EXPECT_TRUE(dialog.Texts().isEmpty()) << dialog.Texts().join(u'|').toStdString();

    // A new run on the lost port ends at its first tick, with the same words.
    status.Messages.clear();
    StartScripted(0.2, 20);
    RunTicks(100);
    EXPECT_FALSE(state.Run.TimerEnabled);
    EXPECT_EQ(state.Store.PointCount, 0u);
    ASSERT_FALSE(status.Messages.isEmpty());
    EXPECT_EQ(status.Messages.back(), lost);
    EXPECT_TRUE(dialog.Texts().isEmpty()) << dialog.Texts().join(u'|').toStdString();
}

}  // namespace
}  // namespace velora::test
