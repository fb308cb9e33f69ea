/*
 * Tests how the serial port gathers replies against a scripted line whose arrivals carry virtual
 * timestamps. Each test sets the instrument number, terminator, time-out and expected counts in
 * the fixture's state, then queues arrivals with their times. It then calls ReceiveReply,
 * ReceiveCount, ReplyExceeds or FlushInput on the port. Afterwards it checks the bytes returned,
 * the TimedOut flag and the clock reading at return. Because the clock, line and state are shared
 * across the rows of a table, every row resets them before it runs.
 */
#include <gtest/gtest.h>

#include "acquisition/SerialFixture.h"
#include "support/TestBytes.h"

namespace velora::acquisition {
namespace {

// A chunk of bytes that becomes readable on the line at atMs.
struct Arrival {
    std::int64_t atMs;
    QByteArray bytes;
};

// One table row. It holds the instrument, the terminator, the timed arrivals, the expected reply
// and flag, and the clock time at return.
struct ReplyCase {
    const char* name;
    std::uint16_t apparatus;
    char terminator;
    std::vector<Arrival> arrivals;
    QByteArray reply;
    bool timedOut;
    std::int64_t elapsedMs;                  // clock time when ReceiveReply returned
    std::uint16_t apparatusNumber = 0xFFFF;  // the chosen instrument; default: apparatus
    std::uint16_t count = 0;  // expected line count (28, 29) or reply length (107..110, 133)
};

using test::Digits;

class ReceiveReplyTest : public test::SerialFixture {};

// Worked rows: "12." at 0 ms and "34\r" at 120 ms complete at the 150 ms poll. An empty line times
// out at 1050 ms, one poll past the 1 s time-out. "7\r" arriving at 1020 ms is still read in that
// last poll, so it is no time-out. For 53, "1.0\r" is complete at the first poll, yet "XY"
// arriving at 80 ms is still joined, with return at 150 ms.
TEST_F(ReceiveReplyTest, FilterCompletenessPausesAndTimeOuts) {
    // Time-out 1 s; polls every 50 ms unless the instrument is polled faster.
    const std::vector<ReplyCase> cases = {
        {"line ends and CR terminator dropped", 0, '\r', {{0, "12.34\r\n"}}, "12.34", false, 50},
        {"ETX terminator kept", 0, '\x03', {{0, "\x02 62.4\x03"}}, "\x02 62.4\x03", false, 50},
        {"'m' terminator kept", 0, 'm', {{0, "12.3m"}}, "12.3m", false, 50},
        {"reply split across polls", 0, '\r', {{0, "12."}, {120, "34\r"}}, "12.34", false, 150},
        {"nothing comes: time-out", 0, '\r', {}, "", true, 1050},
        {"partial reply kept on time-out", 0, '\r', {{0, "12.3"}}, "12.3", true, 1050},
        {"completed in the last poll is no time-out", 0, '\r', {{1020, "7\r"}}, "7", false, 1050},
        {"raw: everything kept, complete by length",
         89,
         '\r',
         {{0, "AB\r\nCDEFGHIJ\rK"}},
         "AB\r\nCDEFGHIJ\rK",
         false,
         2},
        {"raw length rule ignores the terminator", 89, '\r', {{0, "AB\r"}}, "AB\r", true, 1002},
        {"64 complete when it ends in CR", 64, '\r', {{0, "1234567\r"}}, "1234567\r", false, 100},
        {"64 not complete without a final CR",
         64,
         '\r',
         {{0, "1234567\rX"}},
         "1234567\rX",
         true,
         1100},
        {"11 needs more than 18 characters",
         11,
         '\r',
         {{0, "123456789012345678\r"}, {100, "9\r"}},
         "1234567890123456789",
         false,
         150},
        // Its frame is binary: a CR is a value byte and stays.
        {"22 needs more than 4 bytes, its line ends kept",
         22,
         '\x03',
         {{0, "1\r3\x03"}, {60, "4\x03"}},
         "1\r3\x03"
         "4\x03",
         false,
         100},
        {"28 complete at the expected line count",
         28,
         '\n',
         {{0, "a\nb\nc\n"}},
         "a\nb\nc\n",
         false,
         50,
         0xFFFF,
         3},
        {"28 one line too many never completes",
         28,
         '\n',
         {{0, "a\nb\nc\nd\n"}},
         "a\nb\nc\nd\n",
         true,
         1050,
         0xFFFF,
         3},
        {"29 counts line ends it drops", 29, '\n', {{0, "x\r\ny\r\n"}}, "xy", false, 50, 0xFFFF, 2},
        {"86 by length alone", 86, '\r', {{0, "123456789"}, {60, "0"}}, "1234567890", false, 100},
        {"131 counts kept characters only", 131, '\r', {{0, "12\r\n345"}}, "12345", false, 50},
        {"107 by the meter's reply length",
         107,
         '\x03',
         {{0, "ABCDEFGH"}},
         "ABCDEFGH",
         false,
         50,
         0xFFFF,
         8},
        {"133 by the kit's reply length",
         133,
         '\r',
         {{0, "123\r\n"}},
         "123\r\n",
         false,
         50,
         0xFFFF,
         5},
        {"fast-polled instrument", 3, '\r', {{0, "1\r"}}, "1", false, 2},
        {"instrument 125 polled every millisecond", 125, '\r', {{0, "1\r"}}, "1\r", false, 1},
        {"poll pause follows the chosen instrument", 0, '\r', {{0, "1\r"}}, "1", false, 2, 73},
        {"settle read appends stragglers",
         53,
         '\r',
         {{0, "1.0\r"}, {80, "XY"}},
         "1.0XY",
         false,
         150},
        {"settle after 50 ms", 34, '\r', {{0, "1\r"}, {60, "2"}}, "12", false, 100},
        {"a burst of 401 takes two polls and loses nothing",
         133,
         '\r',
         {{0, Digits(401)}},
         Digits(401),
         false,
         100,
         0xFFFF,
         401},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock is reset to 0 before each row, because elapsedMs is the absolute clock time at
        // return.
        line->arrivals.clear();
        line->queue.Clear();
        clock.SetNowMs(0);
        state.Serial.Apparatus.apparatus = c.apparatus;
        state.Serial.Apparatus.terminator = c.terminator;
        state.Serial.Apparatus.timeoutSeconds = 1;
        // 0xFFFF means the chosen instrument is the apparatus itself. The row with 73 shows that
        // the poll pause follows Shell.ApparatusNumber, not Serial.Apparatus.apparatus.
        state.Shell.ApparatusNumber = c.apparatusNumber == 0xFFFF ? c.apparatus : c.apparatusNumber;
        // The one count is written to all three fields, so a row need not say which one its
        // instrument uses.
        state.Serial.ExpectedLineCount = c.count;
        state.Serial.ExpectedReplyLength = c.count;
        state.Serial.KitReplyLength = c.count;
        for (const auto& a : c.arrivals)
            line->Arrive(a.atMs, a.bytes);

        const QByteArray reply = port.ReceiveReply(0);
        EXPECT_EQ(reply, c.reply);
        EXPECT_EQ(state.Serial.TimedOut, c.timedOut ? 1 : 0);
        EXPECT_EQ(clock.NowMs(), c.elapsedMs);
    }
}

// A balance sends its serial number and firmware lines one after the other; a poll that reads
// the end of one and the start of the next must not run them together.
TEST_F(ReceiveReplyTest, ALineReadWithTheEndOfTheLastIsTheNextReply) {
    state.Serial.Apparatus.apparatus = 10;
    state.Serial.Apparatus.terminator = '\r';
    state.Serial.Apparatus.timeoutSeconds = 1;
    state.Shell.ApparatusNumber = 10;
    // The first chunk holds a whole line plus the start of the next. "V 2" must be kept and joined
    // with ".01\r\n" at 30 ms to form the second reply.
    line->Arrive(0, "SNR 0123456\r\nV 2");
    line->Arrive(30, ".01\r\n");
    EXPECT_EQ(port.ReceiveReply(0), QByteArray("SNR 0123456"));
    EXPECT_EQ(port.ReceiveReply(0), QByteArray("V 2.01"));
    EXPECT_EQ(state.Serial.TimedOut, 0);

    // Two whole readings in one chunk: the first is this reply, the second waits.
    line->Arrive(clock.NowMs(), "S S     100.25 g\r\nS S     100.61 g\r\n");
    EXPECT_EQ(port.ReceiveReply(0), QByteArray("S S     100.25 g"));
    EXPECT_EQ(port.ReceiveReply(0), QByteArray("S S     100.61 g"));
    // Both readings from the single chunk are used up, so no bytes remain queued.
    EXPECT_EQ(line->queue.Size(), 0);
}

// With simulation on, both receive calls return "simulation" even though the port is closed. They
// never pump the line, never move the clock and never flag a failure.
TEST_F(ReceiveReplyTest, SimulationAnswersWithoutTouchingThePort) {
    state.Shell.SimulationOn = 1;
    line->Arrive(0, "12\r");
    port.ClosePort(0);
    state.Store.OperationFailed = 0;
    EXPECT_EQ(port.ReceiveReply(0), QByteArray("simulation"));
    EXPECT_EQ(port.ReceiveCount(0, 5), QByteArray("simulation"));
    EXPECT_EQ(state.Serial.TimedOut, 0);
    EXPECT_EQ(state.Store.OperationFailed, 0);
    EXPECT_EQ(line->pumps, 0);
    EXPECT_EQ(clock.NowMs(), 0);
}

TEST_F(ReceiveReplyTest, ReceiveCountWaitsForTheCountOrTheTimeOut) {
    state.Serial.Apparatus.timeoutSeconds = 1;
    line->Arrive(0, "123456");
    line->Arrive(70, "7890");
    // Six bytes come at 0 ms and four at 70 ms. The call returns as soon as the tenth byte is
    // there.
    EXPECT_EQ(port.ReceiveCount(0, 10), QByteArray("1234567890"));
    EXPECT_EQ(state.Serial.TimedOut, 0);
    EXPECT_EQ(clock.NowMs(), 70);  // wakes when the tenth byte arrives

    // Only four bytes come, so the call waits out the time-out and returns what it has, line ends
    // included.
    line->Arrive(clock.NowMs(), "12\r\n");
    EXPECT_EQ(port.ReceiveCount(0, 10), QByteArray("12\r\n"));
    EXPECT_EQ(state.Serial.TimedOut, 1);
}

TEST_F(ReceiveReplyTest, ReplyExceedsByInstrument) {
    struct Case {
        std::uint16_t instrument;
        int waiting;
        bool exceeds;
    };
    state.Serial.KitReplyLength = 6;
    // The thresholds per instrument, as the rows show: for 89, 14 waiting bytes exceed and 13 do
    // not. For 0, 2 do and 1 does not. For 85 a single byte exceeds. For 133, KitReplyLength 6 is
    // reached at 6 but not at 5.
    for (const Case& c :
         {Case{89, 13, false}, Case{89, 14, true}, Case{0, 1, false}, Case{0, 2, true},
          Case{85, 1, true}, Case{133, 5, false}, Case{133, 6, true}, Case{134, 19, true}}) {
        SCOPED_TRACE(c.instrument);
        line->queue.Clear();
        line->Arrive(0, QByteArray(c.waiting, 'x'));
        EXPECT_EQ(port.ReplyExceeds(0, c.instrument), c.exceeds);
    }
}

TEST_F(ReceiveReplyTest, FlushDiscardsInputAndEndsOnAChatteringMeter) {
    line->Arrive(0, "old\r");
    // For instrument 0 the flush simply empties whatever is waiting.
    port.FlushInput(0, 0);
    EXPECT_EQ(port.BytesWaiting(0), 0);

    // Instrument 89 flushes until four quiet polls; one that never stops is cut at the time-out.
    state.Serial.Apparatus.timeoutSeconds = 1;
    // A byte every 5 ms for five seconds would never go quiet. The flush must stop near the 1 s
    // time-out.
    for (int t = 0; t < 5000; t += 5)
        line->Arrive(t, "x");
    port.FlushInput(0, 89);
    EXPECT_LE(clock.NowMs(), 1010);

    line->arrivals.clear();
    line->queue.Clear();
    clock.SetNowMs(0);
    line->Arrive(0, "a");
    line->Arrive(25, "b");
    port.FlushInput(0, 89);
    EXPECT_EQ(clock.NowMs(), 70);  // b at the poll of 30, then four quiet polls
    EXPECT_EQ(port.BytesWaiting(0), 0);
}

TEST_F(ReceiveReplyTest, FlushOfInstrument115CollectsAReplyFromTheCurrentPort) {
    state.Serial.Apparatus.apparatus = 115;
    line->Arrive(3, "4.2\r");
    // For instrument 115 the flush reads a reply into LastReply, with its CR dropped.
    port.FlushInput(0, 115);
    EXPECT_EQ(state.Serial.LastReply, QByteArray("4.2"));
}

}  // namespace
}  // namespace velora::acquisition
