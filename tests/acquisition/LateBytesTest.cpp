#include <gtest/gtest.h>

#include "acquisition/LoggerReads.h"
#include "acquisition/SerialFixture.h"
#include "support/TestBytes.h"

namespace velora::acquisition {
namespace {

using test::Digits;

// Bytes of text, one every gapMs from startMs on.
std::vector<std::pair<std::int64_t, QByteArray>> Trickle(const QByteArray& text,
                                                         std::int64_t startMs, int gapMs) {
    std::vector<std::pair<std::int64_t, QByteArray>> out;
    for (qsizetype i = 0; i < text.size(); ++i)
        out.push_back({startMs + i * gapMs, text.mid(i, 1)});
    return out;
}

// An instrument that answers "NEW" 10 ms after each request, on a line where the reply before
// that request went wrong in some way.
class LateBytesTest : public test::SerialFixture {
  protected:
    LateBytesTest() {
        state.Serial.Apparatus.timeoutSeconds = 1;
        line->onWrite = [this](const QByteArray&) { line->Arrive(clock.NowMs() + 10, "NEW\r"); };
    }
    // The next request and its reply, as a driver makes them.
    QByteArray Exchange() {
        port.SendCommand(0, "ID?");
        return port.ReceiveReply(0);
    }
};

TEST_F(LateBytesTest, TheRestOfAnOldReplyNeverStartsTheNextOne) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::int64_t, QByteArray>> arrivals;
        QByteArray first;  // the reply that went wrong
        bool firstTimedOut;
        QByteArray next;  // the reply to the request that follows
        bool nextSent;
        std::int64_t latestEndMs;  // the clock when the next reply is in, at the latest
    };
    const std::vector<Case> cases = {
        {"its tail after a time-out", {{0, "OL"}, {1060, "D\r"}}, "OL", true, "NEW", true, 1200},
        {"the rest of an over-long reply",
         {{0, Digits(100) + "\r" + Digits(400)}},
         Digits(100),  // the line up to its end; what follows is not glued to it
         false,
         "NEW",
         true,
         200},
        {"a line still talking when the request is due is not asked",
         Trickle(QByteArray(200, 'x'), 0, 30), QByteArray(36, 'x'),  // the bytes of 0..1050 ms
         true, "", false, 3100},
        {"a slow trickle is waited out longer than its gaps", Trickle("VELORA-DMM 1.0\r", 0, 300),
         "VELO", true, "", false, 3100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        port.ClosePort(0);
        port.OpenComPort(0);
        line->arrivals.clear();
        line->queue.Clear();
        line->written.clear();
        clock.SetNowMs(0);
        for (const auto& [at, bytes] : c.arrivals)
            line->Arrive(at, bytes);

        EXPECT_EQ(port.ReceiveReply(0), c.first);
        EXPECT_EQ(state.Serial.TimedOut, c.firstTimedOut ? 1 : 0);
        EXPECT_EQ(Exchange(), c.next);
        EXPECT_EQ(line->written, c.nextSent ? QByteArray("ID?\r\n") : QByteArray());
        EXPECT_EQ(state.Serial.TimedOut, c.nextSent ? 0 : 1);
        EXPECT_LE(clock.NowMs(), c.latestEndMs);
    }
}

TEST_F(LateBytesTest, AHealthyExchangeWaitsForNothingExtra) {
    line->Arrive(0, "1.5\r");
    EXPECT_EQ(port.ReceiveReply(0), QByteArray("1.5"));
    const auto before = clock.NowMs();
    port.SendCommand(0, "ID?");
    EXPECT_EQ(clock.NowMs(), before);
    EXPECT_EQ(port.ReceiveReply(0), QByteArray("NEW"));
}

TEST_F(LateBytesTest, ALineThatFallsQuietIsUsedAgain) {
    for (const auto& [at, bytes] : Trickle(QByteArray(100, 'x'), 0, 30))
        line->Arrive(at, bytes);
    port.ReceiveReply(0);
    EXPECT_EQ(Exchange(), QByteArray());
    EXPECT_EQ(state.Store.OperationFailed, 1);

    // The chatter ends at 2970 ms; once the line has been quiet the instrument is asked again.
    clock.SetNowMs(3500);
    EXPECT_EQ(Exchange(), QByteArray("NEW"));
    EXPECT_EQ(state.Store.OperationFailed, 0);
    EXPECT_EQ(line->written, QByteArray("ID?\r\n"));
}

// A logger read that stops at a full buffer leaves the logger sending the rest.
TEST_F(LateBytesTest, TheRestOfACutLoggerStreamIsNoReply) {
    line->Arrive(0, "abcdef");
    line->Arrive(10, "ghij");
    std::array<std::uint8_t, 4> block{};
    std::int32_t position = 0, lines = 0;
    state.Serial.CurrentPort = 0;
    ASSERT_EQ(ReadLogStream(port, memo, 0, 2, block, position, lines), LogStreamEnd::BufferFull);
    EXPECT_EQ(Exchange(), QByteArray("NEW"));
}

// A slow line needs a longer quiet time: at 300 baud ten characters take a third of a second.
TEST_F(LateBytesTest, TheQuietTimeFollowsTheLineSpeed) {
    port.SetLineParameters(0, 300, 'N', 8, 1);
    line->Arrive(0, "OL");
    line->Arrive(1100, "D\r");  // 50 ms after the time-out: within ten characters' time
    port.ReceiveReply(0);
    EXPECT_EQ(Exchange(), QByteArray("NEW"));
}

}  // namespace
}  // namespace velora::acquisition
