/*
 * Checks ReadLogBlock and ReadLogStream against the scripted serial line and the fake clock from
 * SerialFixture. Each case first clears the line's arrivals and queue and the memo, and sets the
 * clock and StartTick to 0. It then schedules bytes to arrive at given milliseconds, calls the
 * reader, and checks four things: the count or end reason returned, the bytes stored, the Danish
 * memo lines and the clock reading when the reader gave up. The stream cases put guard bytes after
 * the span they hand over, so a write past the capacity would show.
 */
#include <gtest/gtest.h>

#include "acquisition/LoggerReads.h"
#include "acquisition/SerialFixture.h"
#include "core/IntegerText.h"

namespace velora::acquisition {
namespace {

// Deterministic bytes: byte i is (i*7 + seed) mod 251, so seed 0 gives 0, 7, 14, … and each seed
// gives a different chunk, which makes misplaced or reordered chunks visible in the comparison.
QByteArray Pattern(int n, int seed = 0) {
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<char>((i * 7 + seed) % 251);
    return b;
}

class LoggerReadsTest : public test::SerialFixture {};

TEST_F(LoggerReadsTest, BlockReadEndsWhenTheCountStandsStill) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::int64_t, QByteArray>> arrivals;
        std::int32_t count;
    };
    std::vector<std::pair<std::int64_t, QByteArray>> long_dump;
    // Ten 7000-byte chunks 100 ms apart make 70000 bytes, more than 65535, and the reader must
    // return the whole count.
    for (int k = 0; k < 10; ++k)
        long_dump.push_back({k * 100, Pattern(7000, k)});
    const std::vector<Case> cases = {
        {"a dump above 65535 bytes arrives whole", long_dump, 70000},
        {"a dump above the buffer is cut at the buffer", {{0, Pattern(200000)}}, 150000},
        {"a pause longer than a poll reads the dump short",
         {{0, Pattern(5000)}, {500, Pattern(5000)}},
         5000},
        {"a silent logger gives nothing at the time-out", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        line->arrivals.clear();
        line->queue.Clear();
        memo.Clear();
        clock.SetNowMs(0);
        state.Serial.StartTick = 0;
        QByteArray expected;
        for (const auto& [at, bytes] : c.arrivals) {
            line->Arrive(at, bytes);
            expected += bytes;
        }
        // The 2 is the time-out in seconds; it appears in the first memo line as "max.  2
        // sekunder".
        EXPECT_EQ(ReadLogBlock(port, memo, 2), c.count);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(state.Serial.ReceiveBuffer.data()),
                             state.Serial.ReceivedCount),
                  expected.left(c.count));
        // IntegerText formats the count as the memo lines print it.
        const QString count = core::IntegerText(c.count);
        EXPECT_EQ(memo.Lines(),
                  (QStringList{QStringLiteral("loggen læses... vent max.  2 sekunder"),
                               QStringLiteral("læser : ") + count,
                               QStringLiteral("dataloggen læst, den indeholder ") + count +
                                   QStringLiteral(" bytes.")}));
        // No case, the silent one included, may run the fake clock past the 2 s time-out plus one
        // millisecond.
        EXPECT_LE(clock.NowMs(), 2201);
    }
}

TEST_F(LoggerReadsTest, SimulationReadsNoLogger) {
    // With simulation on, both readers return at once with nothing read and each writes the notice
    // once, hence the count of 2.
    state.Shell.SimulationOn = 1;
    EXPECT_EQ(ReadLogBlock(port, memo, 10), 0);
    std::int32_t position = 0, lines = 0;
    std::array<std::uint8_t, 8> block{};
    EXPECT_EQ(ReadLogStream(port, memo, 0, 10, block, position, lines), LogStreamEnd::Simulation);
    EXPECT_EQ(memo.Lines().count(QStringLiteral("Loggen kan ikke læses i simulationstilstand")), 2);
}

TEST_F(LoggerReadsTest, StreamEndsAtTheMarkTheBufferOrTheSilence) {
    struct Case {
        const char* name;
        int mode;
        std::vector<std::pair<std::int64_t, QByteArray>> arrivals;
        std::size_t capacity;
        LogStreamEnd end;
        QByteArray stored;
        std::int32_t lines;
        std::int64_t endMs;
    };
    std::vector<std::pair<std::int64_t, QByteArray>> chatter;
    // One byte every 100 ms for ten seconds; in mode 1 the time-out still ends the read at 2001
    // ms, so the bytes at 0, 100, …, 2000 are stored: 21 of them.
    for (int t = 0; t < 10000; t += 100)
        chatter.push_back({t, "x"});
    const std::vector<Case> cases = {
        {"'#' ends the stream",
         0,
         {{0, "ab\r"}, {1500, "cd\r#"}},
         100,
         LogStreamEnd::EndMark,
         "ab\rcd\r#",
         2,
         2001},
        {"a full block ends it", 0, {{0, "abcdef"}}, 4, LogStreamEnd::BufferFull, "abcd", 0, 1},
        {"a logger gone quiet ends it in any mode",
         0,
         {{0, "ab"}},
         100,
         LogStreamEnd::TimedOut,
         "ab",
         0,
         2002},
        {"modes 1 and 2 stop at the time-out", 1, chatter, 100, LogStreamEnd::TimedOut,
         QByteArray(21, 'x'), 0, 2001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        line->arrivals.clear();
        line->queue.Clear();
        memo.Clear();
        clock.SetNowMs(0);
        state.Serial.StartTick = 0;
        for (const auto& [at, bytes] : c.arrivals)
            line->Arrive(at, bytes);
        // The reader is handed only the first capacity bytes; the last four stay 0xEE and are
        // checked after the call.
        std::vector<std::uint8_t> block(c.capacity + 4, 0xEE);  // 4 guard bytes
        std::int32_t position = 0, lines = 0;
        // position and lines are counters that the reader advances: bytes stored and "\r" lines
        // seen, e.g. 7 bytes and 2 lines for "ab\rcd\r#".
        EXPECT_EQ(ReadLogStream(port, memo, c.mode, 2, std::span(block.data(), c.capacity),
                                position, lines),
                  c.end);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(block.data()), position), c.stored);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(clock.NowMs(), c.endMs);
        // The serial state's TimedOut flag must be 1 exactly when the stream ended by time-out and
        // 0 for the mark or a full buffer.
        EXPECT_EQ(state.Serial.TimedOut, c.end == LogStreamEnd::TimedOut ? 1 : 0);
        for (std::size_t i = c.capacity; i < block.size(); ++i)
            EXPECT_EQ(block[i], 0xEE);
        // The buffer-full line is written only when the block fills, not on a mark or a time-out.
        EXPECT_EQ(memo.Lines().contains(
                      QStringLiteral("Bufferen er fuld; resten af loggen er ikke læst.")),
                  c.end == LogStreamEnd::BufferFull);
    }
}

TEST_F(LoggerReadsTest, StreamProgressLineShowsPositionAndSeconds) {
    state.Serial.StartTick = 0;
    line->Arrive(0, "ab\r");
    line->Arrive(1500, "cd\r#");
    std::array<std::uint8_t, 100> block{};
    std::int32_t position = 0, lines = 0;
    ReadLogStream(port, memo, 0, 5, block, position, lines);
    // The progress line shows the 7 bytes stored ("ab\rcd\r#") and 2.0 seconds, the time at which
    // the clock stood when the '#' ended the read.
    EXPECT_EQ(memo.Lines(), (QStringList{QStringLiteral("Vent max.  5 sekunder"),
                                         QStringLiteral("læser :     7,  2.0")}));
}

}  // namespace
}  // namespace velora::acquisition
