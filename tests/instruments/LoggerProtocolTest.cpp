/*
 * Tests the sound level logger protocol without a line: two sample bytes become a level and a
 * mark, a flag byte becomes unit text, fixed-length replies become memory and clock settings,
 * set-up commands become bytes, and status and series blocks are decoded from records built here.
 * LoggerDownload is tested as the byte counter a download waits on, and PlaceSeries as the step
 * that lays a decoded series into table columns in blocks of 4396 rows.
 */
#include <gtest/gtest.h>

#include "core/TableColumns.h"
#include "instruments/LinkBytes.h"
#include "instruments/LoggerDownload.h"
#include "instruments/LoggerProtocol.h"
#include "instruments/LoggerTable.h"

namespace velora::instruments {
namespace {

using test::Bytes;

TEST(LoggerProtocolTest, SampleDigitsFormTheLevel) {
    struct Case {
        int high;
        int low;
        double level;
        bool marked;
    };
    // Each case gives two sample bytes and the level and mark they decode to; {100, 0} and {0,
    // 100} both give -20.
    const Case cases[] = {
        {8, 52, 85.2, false},   {40, 5, 80.5, true},    {70, 0, 60.0, false},  {99, 99, 39.9, true},
        {100, 0, -20.0, false}, {0, 100, -20.0, false}, {32, 0, 320.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.high) + "," + std::to_string(c.low));
        const LoggerSample s =
            SampleValue(static_cast<std::uint8_t>(c.high), static_cast<std::uint8_t>(c.low));
        EXPECT_DOUBLE_EQ(s.Level, c.level);
        EXPECT_EQ(s.Marked, c.marked);
    }
}

TEST(LoggerProtocolTest, UnitTextFollowsTheFlagBits) {
    // Each flag byte maps to a weighting and the speed words shown, and 0x00 gives plain dBC.
    EXPECT_EQ(UnitText(0x90), QStringLiteral("dBA,fast"));
    EXPECT_EQ(UnitText(0x20), QStringLiteral("dBC,imp"));
    EXPECT_EQ(UnitText(0x70), QStringLiteral("dBA,slow,imp"));
    EXPECT_EQ(UnitText(0x00), QStringLiteral("dBC"));
}

TEST(LoggerProtocolTest, MemoryAndClockRepliesAreReadOnlyWhenLongEnough) {
    // Bytes 1 and 2 give the id as 1 * 256 + 2 = 258, byte 5 the series count and byte 9 the
    // interval; a reply of nine bytes is refused.
    const auto m = ParseMemoryReply(Bytes({'Y', 0x01, 0x02, 0, 0, 3, 1, 0, 0, 10}));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Id, 258);
    EXPECT_EQ(m->SeriesCount, 3);
    EXPECT_EQ(m->Counter, 255);
    EXPECT_EQ(m->Interval, 10);
    // MemoryLine uses the separator it is given, here a comma.
    EXPECT_EQ(MemoryLine(m->Counter, u','), QStringLiteral("log: 0,24kB"));
    EXPECT_FALSE(ParseMemoryReply(Bytes({'Y', 1, 2, 0, 0, 3, 1, 0, 0})));

    // After 't' come day, month, two-digit year, hour, minute, second and the total-time index, so
    // 24, 12, 7 give 24 December 2007.
    const auto c = ParseClockReply(Bytes({'t', 24, 12, 7, 13, 45, 9, 5}));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Date, QDate(2007, 12, 24));
    EXPECT_EQ(c->Time, QTime(13, 45, 9));
    EXPECT_EQ(c->TotalTimeIndex, 5);
    // Byte 7 beyond the list's 13 entries leaves the list; a short reply leaves everything.
    EXPECT_FALSE(ParseClockReply(Bytes({'t', 24, 12, 7, 13, 45, 9, 13}))->TotalTimeIndex);
    EXPECT_FALSE(ParseClockReply(Bytes({'t', 24, 12, 7, 13, 45, 9}))->TotalTimeIndex);
    EXPECT_FALSE(ParseClockReply(Bytes({'t', 24, 12, 7, 13, 45})));
}

TEST(LoggerProtocolTest, SetUpCommands) {
    // The date command packs each field as two decimal digits in one byte, so the hex reads 24 12
    // 07 13 45 09 after the command byte.
    EXPECT_EQ(DateCommand(QDate(2007, 12, 24), QTime(13, 45, 9)).toHex(' '),
              QByteArray("44 24 12 07 13 45 09"));
    EXPECT_EQ(IdCommand(258), Bytes({'X', 1, 2}));
    // Two-byte values go high byte first: 65535 becomes 255 255, and 258 becomes 1 2.
    EXPECT_EQ(IntervalCommand(65535), Bytes({'W', 255, 255}));
    EXPECT_EQ(TotalTimeCommand(12), Bytes({'T', 12}));
    EXPECT_EQ(SeriesCommand(3), Bytes({'K', 3}));
    // 21980 samples need more than 16 bits of bytes.
    EXPECT_EQ(SeriesBytes(65535), 131091);
    // SeriesBytes(65535) is 21 + 2 * 65535 = 131091, a 21-byte header plus two bytes per sample;
    // StatusBytes(255) is 2 + 10 * 255 = 2552, the two-byte 'R' header plus ten bytes per record.
    EXPECT_EQ(StatusBytes(255), 2552);
}

// A ten-byte status record: five date and time bytes, the count and the interval high byte first,
// then the flag byte.
QByteArray StatusRecord(int flags, int count, int interval) {
    return Bytes({0x24, 0x12, 0x07, 0x13, 0x45, count >> 8, count & 255, interval >> 8,
                  interval & 255, flags});
}

TEST(LoggerProtocolTest, StatusBlockListsTheSeriesThatArrived) {
    // A block whose count byte is 0 is Empty.
    EXPECT_TRUE(ParseStatusBlock(Bytes({'R', 0})).Empty);

    const QByteArray two = Bytes({'R', 2}) + StatusRecord(0x90, 5000, 2) + StatusRecord(0x20, 3, 1);
    const LoggerStatus s = ParseStatusBlock(two);
    ASSERT_EQ(s.Series.size(), 2U);
    EXPECT_FALSE(s.Empty);
    // The date bytes print as their hex digits, and since the record holds no seconds the text
    // ends in :00.
    EXPECT_EQ(s.Series[0].DateTime, QStringLiteral("24-12-07 13:45:00"));
    EXPECT_EQ(s.Series[0].Count, 5000);
    EXPECT_EQ(s.Series[0].Interval, 2);
    EXPECT_EQ(s.Series[0].Unit, QStringLiteral("dBA,fast"));
    // Series are numbered from 1 in the order they arrive.
    EXPECT_EQ(s.Series[1].Number, 2);
    EXPECT_EQ(s.Series[1].Unit, QStringLiteral("dBC,imp"));

    // Byte 1 claims more series than came: only whole records count.
    const QByteArray lying = Bytes({'R', 200}) + StatusRecord(0x90, 1, 1) + Bytes({1, 2, 3});
    EXPECT_EQ(ParseStatusBlock(lying).Series.size(), 1U);
}

// A series block: 21 header bytes, all zero but the interval at bytes 7 and 8 and the count at 9
// and 10, then the given number of samples, each 8, 52, which decodes to 85.2.
QByteArray SeriesBlock(int count, int interval, int samples) {
    QByteArray b(21, '\0');
    b[7] = static_cast<char>(interval >> 8);
    b[8] = static_cast<char>(interval & 255);
    b[9] = static_cast<char>(count >> 8);
    b[10] = static_cast<char>(count & 255);
    for (int i = 0; i < samples; ++i)
        b += Bytes({8, 52});
    return b;
}

TEST(LoggerProtocolTest, SeriesBlockDecodesOnlyWhatArrived) {
    // Matches needs the header's count and interval to equal the arguments.
    const LoggerSeriesData ok = ParseSeriesBlock(SeriesBlock(3, 2, 3), 3, 2);
    EXPECT_TRUE(ok.Matches);
    ASSERT_EQ(ok.Samples.size(), 3U);
    EXPECT_DOUBLE_EQ(ok.Samples[2].Level, 85.2);

    EXPECT_FALSE(ParseSeriesBlock(SeriesBlock(3, 2, 3), 3, 1).Matches);
    EXPECT_FALSE(ParseSeriesBlock(SeriesBlock(4, 2, 3), 3, 2).Matches);
    // Twenty bytes are one short of a header.
    EXPECT_FALSE(ParseSeriesBlock(QByteArray(20, '\0'), 0, 0).Matches);
    // A header that promises more than came: no stale bytes past the end.
    EXPECT_EQ(ParseSeriesBlock(SeriesBlock(60000, 1, 10), 60000, 1).Samples.size(), 10U);
    // At most five blocks of samples.
    const LoggerSeriesData big = ParseSeriesBlock(SeriesBlock(25000, 1, 25000), 25000, 1);
    EXPECT_EQ(big.Samples.size(), static_cast<std::size_t>(LoggerMaxSamples));
}

TEST(LoggerProtocolTest, DownloadWaitsForEveryByteOrTheAbort) {
    LoggerDownload d;
    // Start takes the phase and the number of bytes to wait for.
    d.Start(LoggerPhase::Series, SeriesBytes(65535));
    EXPECT_TRUE(d.Running());
    // 131091 bytes: a 16-bit count would have wrapped to 65555 and finished here.
    LoggerProgress p = d.Tick(65555, false);
    EXPECT_EQ(p.Outcome, LoggerProgress::Kind::Waiting);
    // 65555 of 131091 bytes rounds to 50 percent.
    EXPECT_EQ(p.Percent, 50);
    p = d.Tick(131091, false);
    EXPECT_EQ(p.Outcome, LoggerProgress::Kind::Done);
    EXPECT_EQ(p.Percent, 100);
    EXPECT_FALSE(d.Running());

    d.Start(LoggerPhase::Status, StatusBytes(0));
    // The abort flag ends the download whatever the byte count.
    p = d.Tick(0, true);
    EXPECT_EQ(p.Outcome, LoggerProgress::Kind::Aborted);
    EXPECT_FALSE(d.Running());
}

TEST(LoggerProtocolTest, SeriesFillsTheTableInBlocks) {
    core::TableColumns table;
    // 5000 samples at an interval of 2; sample 4396 is marked so the second block's mark column
    // can be checked.
    LoggerSeriesData data = ParseSeriesBlock(SeriesBlock(5000, 2, 5000), 5000, 2);
    data.Samples[4396].Marked = true;
    PlaceSeries(table, data, QStringLiteral("dBA,fast"));
    // Each block takes 4396 rows and three columns, time, level and mark; sample 4396 is the first
    // of the second block, in row 1 and column 4.
    EXPECT_EQ(PlaceOfSample(4396).Row, 1);
    EXPECT_EQ(PlaceOfSample(4396).Column, 4);
    // Row 4396 of the first block holds sample 4395, time 4395 * 2 = 8790; the second block's
    // first row holds 4396 * 2 = 8792.
    EXPECT_DOUBLE_EQ(table.ColumnValues[1][4396], 8790.0);
    EXPECT_DOUBLE_EQ(table.ColumnValues[4][1], 8792.0);
    EXPECT_DOUBLE_EQ(table.ColumnValues[5][1], 85.2);
    // A marked sample shows -1 in the mark column.
    EXPECT_DOUBLE_EQ(table.ColumnValues[6][1], -1.0);
    // The second block gets 5000 - 4396 = 604 rows, and its last time is 4999 * 2 = 9998.
    EXPECT_DOUBLE_EQ(table.ColumnValues[4][604], 9998.0);
    EXPECT_EQ(table.RowCount, 4396 + 2);
    EXPECT_GE(table.ColCount, 7);
    // Row 1 of Cells holds the headings, the unit among them, and column 0 numbers the rows from
    // row 2, padded to four characters.
    EXPECT_EQ(table.Cells[4][1], QStringLiteral("t/s"));
    EXPECT_EQ(table.Cells[5][1], QStringLiteral("dBA,fast"));
    EXPECT_EQ(table.Cells[6][1], QStringLiteral("bat."));
    EXPECT_EQ(table.Cells[0][2], QStringLiteral("   1"));
}

}  // namespace
}  // namespace velora::instruments
