// The reading steps of a serial instrument through the real measurement cycle, on a scripted
// line with virtual time.

#include <gtest/gtest.h>

#include <vector>

#include "acquisition/SerialFixture.h"
#include "acquisition/SerialReadingSource.h"
#include "core/MeasurementCycle.h"
#include "instruments/MetraHitFrames.h"

namespace velora::acquisition {
namespace {

using instruments::MetraHitIdentity;
using instruments::MetraHitRequest;

// The constructor marks an instrument as connected on port 0, with a 1 s time-out and CR appended
// to each write. That lets the source talk straight to the fixture's scripted line and virtual
// clock.
class ReadingStepsTest : public test::SerialFixture {
  protected:
    ReadingStepsTest() {
        cycle.InstallSource(&source);
        state.Shell.InstrumentConnected = 1;
        state.Serial.CurrentPort = 0;
        state.Serial.Apparatus.timeoutSeconds = 1;
        state.Serial.Apparatus.sendSuffix = "\r";
    }

    // Use sets Shell.ApparatusNumber and Serial.Apparatus.apparatus to the same number, then sets
    // the query and the reply terminator.
    void Use(int number, const QByteArray& query, char terminator = '\r') {
        state.Shell.ApparatusNumber = static_cast<std::uint16_t>(number);
        state.Serial.Apparatus.apparatus = static_cast<std::uint16_t>(number);
        state.Serial.Apparatus.queryCommand = query;
        state.Serial.Apparatus.terminator = terminator;
    }

    // Each write of the query is answered with the next reply, delayMs later.
    void AnswerQueries(const QByteArray& query, std::vector<QByteArray> replies,
                       std::int64_t delayMs = 20) {
        // The lambda copies the replies and keeps its own index next, which is why it is mutable.
        // A write that does not start with query gets no answer, and neither does one after the
        // list is spent. Assigning onWrite replaces any earlier handler.
        line->onWrite = [this, query, replies, delayMs,
                         next = std::size_t{0}](const QByteArray& written) mutable {
            if (written.startsWith(query) && next < replies.size())
                line->Arrive(clock.NowMs() + delayMs, replies[next++]);
        };
    }

    // Runs the cycle tick by tick until it stops or untilMs passes; returns the points' y.
    std::vector<double> Run(double interval, int count, std::int64_t untilMs) {
        state.Run.Interval = interval;
        state.Store.MaxPoints = count;
        EXPECT_TRUE(cycle.PrepareRun(state));
        cycle.StartRun(state);
        // MsToNextTick lets virtual time jump straight to each due tick. untilMs bounds a run that
        // never collects count points.
        while (state.Run.TimerEnabled && clock.NowMs() < untilMs) {
            clock.AdvanceMs(core::MsToNextTick(state));
            cycle.Tick(state);
        }
        // This returns YData[1] for points 1..PointCount, which may be fewer than count if untilMs
        // passed first.
        std::vector<double> ys;
        for (std::uint32_t i = 1; i <= state.Store.PointCount; ++i)
            ys.push_back(state.Store.YData[1][i]);
        return ys;
    }

    core::MeasurementCycle cycle;
    SerialReadingSource source;
};

// The readings are 100, 130, an unreadable one, and 170. The first point is (130-100)*2 = 60. The
// unreadable reply gives no point, so the second is (170-130)*2 = 80.
TEST_F(ReadingStepsTest, CounterPointsAreTheIncreaseOfRawCounts) {
    Use(137, "r");
    state.Run.YFactor = 2.0;  // the calibration applies to the difference, not to the counts
    AnswerQueries("r", {"100\r", "130\r", "xx\r", "170\r"});
    EXPECT_EQ(Run(1.0, 2, 10000), (std::vector<double>{60.0, 80.0}));
}

// "?" cannot be read as a count, so 100 becomes the base. The points are 130-100 = 30 and 170-130
// = 40.
TEST_F(ReadingStepsTest, CounterWithoutAStartCountTakesItsBaseFromTheFirstReading) {
    Use(137, "r");
    AnswerQueries("r", {"?\r", "100\r", "130\r", "170\r"});
    EXPECT_EQ(Run(1.0, 2, 10000), (std::vector<double>{30.0, 40.0}));
}

TEST_F(ReadingStepsTest, StaleInputIsFlushedBeforeTheRequest) {
    Use(38, "O8");
    // This stale reading is waiting before any request. Unless the input is flushed first, 99.9
    // would become the first point.
    line->Arrive(0, "A00 99.9\r");
    AnswerQueries("O8", {"A00 12.5\r", "A00 12.6\r"});
    EXPECT_EQ(Run(1.0, 2, 10000), (std::vector<double>{12.5, 12.6}));
}

TEST_F(ReadingStepsTest, PreStepsGoOutBeforeTheQuery) {
    // The query is two spaces. Because AnswerQueries matches on startsWith(" "), the single-space
    // pre-step write also triggers a reply.
    Use(108, "  ");
    state.Serial.ExpectedReplyLength = 5;
    AnswerQueries(" ", {QByteArray("\x00\x20\x12\x34\x00", 5)});
    Run(1.0, 1, 3000);
    // A single space with the CR suffix must be written before the two-space query with its
    // suffix.
    EXPECT_TRUE(line->written.startsWith(" \r  \r"));
    EXPECT_EQ(state.Store.YData[1][1], 1234.0);
    EXPECT_EQ(state.Store.YName, QStringLiteral("lux"));

    line->written.clear();
    Use(101, "");
    // The short 500 ms limit is enough, because this run only checks which request bytes went out
    // first.
    Run(1.0, 1, 500);
    EXPECT_TRUE(line->written.startsWith(MetraHitRequest(5, 0)));
}

TEST_F(ReadingStepsTest, UnaskedFramesAreStampedWhenTheyArrive) {
    Use(89, " ");
    const QByteArray frame("\x1a\x20\x35\x4d\x5b\x61\x7f\x82\x97\xa0\xb0\xc0\xd4\xe0", 14);
    // Frames arrive unasked at 130, 1130, 2130 and so on, one second apart, with no request to
    // trigger them.
    for (std::int64_t t = 130; t < 5000; t += 1000)
        line->Arrive(t, frame);
    const std::vector<double> ys = Run(1.0, 2, 5000);
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_EQ(ys[0], 1.234);
    EXPECT_EQ(state.Store.YName, QStringLiteral("U/V"));
    // Each point's time is its reply's arrival, not the request's.
    EXPECT_NEAR(state.Store.XData[1] - state.Store.XData[2], -1.0, 0.06);
    EXPECT_GT(state.Store.XData[1] - static_cast<double>(state.Run.RunStartMs) / 1000.0, -1.0);
    EXPECT_EQ(line->written, QByteArray());  // this meter is never asked
}

// The first reply, at 10 ms, fails conversion. The frame that arrives at 300 ms is read once more.
// It fills both YData[1] and YData[2] for the single point.
TEST_F(ReadingStepsTest, AFailedConversionIsReadOnceMoreForTheReReadSet) {
    Use(31, "");
    const QByteArray good(
        "\x02"
        "01061102530087\r",
        16);
    line->Arrive(10, "\x02short\r");
    line->Arrive(300, good);  // after the first reply was read
    const std::vector<double> ys = Run(1.0, 1, 3000);
    ASSERT_EQ(ys.size(), 1u);
    EXPECT_DOUBLE_EQ(ys[0], 8.7);
    EXPECT_DOUBLE_EQ(state.Store.YData[2][1], 25.3);
}

TEST_F(ReadingStepsTest, MultimeterFramesKeepTheirLineEndBytes) {
    // The terminator is ETX, and CR and LF bytes inside these five-byte frames must stay in the
    // data.
    Use(22, " ", '\x03');
    // The second frame's mode byte is 13 and its value byte 10.
    AnswerQueries(" ",
                  {QByteArray("\x00\x00\x21\xb1\x03", 5), QByteArray("\x00\x0d\x0a\xb1\x03", 5)});
    const std::vector<double> ys = Run(1.0, 2, 6000);
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_DOUBLE_EQ(ys[0], 12.3e-3);
    EXPECT_DOUBLE_EQ(ys[1], -142.3);
}

TEST_F(ReadingStepsTest, BlockExchangeEndsAtTheTimeOutWithoutAClosingBlock) {
    Use(91, QByteArray(1, '\x05'));
    // Every ACK brings one more block, none of them ending in NUL.
    line->onWrite = [this](const QByteArray& written) {
        if (written.startsWith('\x05'))
            line->Arrive(clock.NowMs() + 5, QByteArray("\x06\r"));
        else
            line->Arrive(clock.NowMs() + 5, QByteArray("0.5\r"));
    };
    source.SendRequest(state);
    const std::int64_t start = clock.NowMs();
    source.ReadReply(state);
    // With a 1 s time-out the read must return within 2500 ms of virtual time, and it logs
    // nothing.
    EXPECT_LE(clock.NowMs() - start, 2500);
    EXPECT_TRUE(memo.Lines().isEmpty());

    line->onWrite = nullptr;
    // With no handler and an empty queue, the next read gets no reply and writes exactly one
    // communication-error line to the memo.
    line->queue.Clear();
    source.ReadReply(state);
    EXPECT_EQ(memo.Lines(), QStringList{QStringLiteral("kommunikationsfejl")});
}

TEST_F(ReadingStepsTest, ALabInterfaceAskedForAFiftiethOfASecondIsReadEveryTick) {
    Use(102, "", '\n');
    state.Serial.Apparatus.sendSuffix = "\r\n";
    // Every write ending in LF gets "{k.5}" 5 ms later, with k counting up from 1. Point i
    // therefore has the value i + 0.5.
    line->onWrite = [this, k = 0](const QByteArray& written) mutable {
        if (written.endsWith('\n'))
            line->Arrive(clock.NowMs() + 5, "{" + QByteArray::number(++k) + ".5}\r\n");
    };
    // Below the 50 ms tick the interval is one tick: a point every tick, none lost.
    const std::vector<double> ys = Run(0.02, 10, 2000);
    ASSERT_EQ(ys.size(), 10u);
    for (std::uint32_t i = 1; i <= 10; ++i) {
        // The x values step exactly 0.05 s from 0, so none of the ten ticks is skipped.
        EXPECT_NEAR(state.Store.XData[i], 0.05 * (i - 1), 1e-9);
        EXPECT_DOUBLE_EQ(ys[i - 1], i + 0.5);
    }
}

// Nothing ever arrives. SendRequest must return within 1100 ms with the 1 s time-out, and the read
// that follows reports Failed.
TEST_F(ReadingStepsTest, ASilentBuretteHoldsTheRequestNoLongerThanItsTimeOut) {
    Use(85, "Bg");
    const std::int64_t start = clock.NowMs();
    source.SendRequest(state);
    EXPECT_LE(clock.NowMs() - start, 1100);
    EXPECT_EQ(source.ReadReply(state).Status, core::ReadingStatus::Failed);
}

TEST_F(ReadingStepsTest, RepliesCaptionBeepAndRecordingReachTheProgram) {
    QStringList captions;
    int beeps = 0;
    // The hooks record every caption shown and count the beeps, so their effects can be checked.
    state.ShellHooks().ShowCaption.Fill([&](const QString& c) { captions << c; });
    state.ShellHooks().Beep.Fill([&] { ++beeps; });
    Use(119, "");
    // The polarimeter's status field is not "Ok": it asks for attention.
    line->Arrive(0, " 12.345 'Z  Er 1.234 A 25.0\r");
    source.ReadReply(state);
    EXPECT_EQ(beeps, 1);

    // The meter frame must set MeterRecording without showing any caption.
    Use(108, "  ");
    state.Serial.ExpectedReplyLength = 5;
    line->Arrive(clock.NowMs(), QByteArray("\x00\xa0\x12\x34\x00", 5));
    source.ReadReply(state);
    EXPECT_TRUE(state.Serial.MeterRecording);
    EXPECT_TRUE(captions.isEmpty());
}

TEST(MetraHitTest, RequestAndIdentification) {
    // Mode 0, command 5: 3 '+' '?' 8 8 0 and seven NULs, then the check character; each
    // character as three bytes of its bit pairs (1,1 -> 255, 1,0 -> 15, 0,1 -> 240).
    const QByteArray request = MetraHitRequest(5, 0);
    // The request is 14 characters of three bytes each, which gives 42.
    ASSERT_EQ(request.size(), 42);
    EXPECT_EQ(request.left(6), QByteArray("\xff\x00\x00\xff\xf0\xf0", 6));
    unsigned sum = 0;
    // Each character is rebuilt from its three bytes. A set low nibble gives the low bit of that
    // pair, and a set high nibble gives the high bit. Pair k fills bits 2k and 2k+1.
    for (int c = 0; c < 14; ++c) {
        int value = 0;
        for (int pair = 0; pair < 3; ++pair) {
            const auto b = static_cast<std::uint8_t>(request[3 * c + pair]);
            value |= ((b & 0x0f) ? 1 : 0) << (2 * pair);
            value |= ((b & 0xf0) ? 2 : 0) << (2 * pair);
        }
        sum += static_cast<unsigned>(value);
    }
    EXPECT_EQ(sum % 64, 0u);  // the check character makes the low six bits add up to 0
    // Command 4 with mode 0 produces no request at all.
    EXPECT_TRUE(MetraHitRequest(4, 0).isEmpty());

    QByteArray answer(14, '\0');
    // Byte 11 sets the battery text, 30 giving 3.0V, and byte 12 selects the model text. An empty
    // answer gives "error" padded with 27 spaces to 32 characters.
    answer[11] = 30;
    answer[12] = 0x21;
    EXPECT_EQ(MetraHitIdentity(answer), QByteArray("MetraHIT 26M, batteri: 3.0V"));
    answer[12] = 0x07;
    EXPECT_EQ(MetraHitIdentity(answer), QByteArray("MetraHIT ??S, batteri: 3.0V"));
    EXPECT_EQ(MetraHitIdentity(QByteArray()), QByteArray("error") + QByteArray(27, ' '));
}

}  // namespace
}  // namespace velora::acquisition
