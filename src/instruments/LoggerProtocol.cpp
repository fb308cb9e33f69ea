/*
 * Builds and reads the sound-level logger's bytes: the fixed-offset replies to the memory and
 * clock queries, a status block of 10-byte rows after a 2-byte head, and a series block of 2-byte
 * samples after a 21-byte header, plus the one-letter set-up commands with their argument bytes.
 * StatusBytes and SeriesBytes give the sizes these layouts take, so a download started with them
 * ends where the parser's layout does. Each reader bounds its indexes by the length it was given.
 */
#include "instruments/LoggerProtocol.h"

#include <algorithm>

#include "core/NumberText.h"

namespace velora::instruments {

namespace {

constexpr int kTotalTimes = 13;
constexpr double kNoNumber = -20.0;

// The byte as unsigned, 0..255; Word joins two of them, high byte first.
int At(QByteArrayView bytes, qsizetype i) {
    return static_cast<std::uint8_t>(bytes[i]);
}
int Word(QByteArrayView bytes, qsizetype i) {
    return At(bytes, i) * 256 + At(bytes, i + 1);
}
// A BCD byte as its two digits (a nibble above 9 shows as the hex digit it is).
QString BcdText(int b) {
    static constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
    return QString(QChar(kHexDigits[(b >> 4) & 15])) + QChar(kHexDigits[b & 15]);
}
// Keeps only the two lowest decimal digits: 2024 % 100 = 24 becomes 0x24, and 7 becomes 0x07.
char Bcd(int v) {
    return static_cast<char>((v / 10 % 10) * 16 + v % 10);
}
// The command letter, then the high and the low byte of value; only its low 16 bits are sent.
QByteArray WithWord(char command, int value) {
    QByteArray out(1, command);
    out.append(static_cast<char>((value >> 8) & 0xFF));
    out.append(static_cast<char>(value & 0xFF));
    return out;
}

}  // namespace

std::optional<LoggerMemory> ParseMemoryReply(QByteArrayView reply) {
    // Ten bytes are needed because the interval word ends at byte 9.
    if (reply.size() < 10)
        return std::nullopt;
    LoggerMemory m;
    m.Id = Word(reply, 1);
    m.SeriesCount = At(reply, 5);
    m.Counter = At(reply, 6) * 255 + At(reply, 7);
    m.Interval = Word(reply, 8);
    return m;
}

QString MemoryLine(int counter, QChar decimal) {
    // Subtracts 9 from the counter and divides by 1024: a counter of 255 gives 246 / 1024, shown
    // as 0.24 with decimal as the separator; the text is padded to at least 3 characters, never
    // cut.
    return QStringLiteral("log: ") +
           core::FixedText((counter - 9) / 1024.0, 2, decimal).rightJustified(3) +
           QStringLiteral("kB");
}

std::optional<LoggerClock> ParseClockReply(QByteArrayView reply) {
    if (reply.size() < 7)
        return std::nullopt;
    LoggerClock c;
    // The bytes are used as plain numbers: day in byte 1, month in byte 2, year 2000 + byte 3;
    // QDate and QTime are invalid when a value is out of range.
    c.Date = QDate(2000 + At(reply, 3), At(reply, 2), At(reply, 1));
    c.Time = QTime(At(reply, 4), At(reply, 5), At(reply, 6));
    // Byte 7 is optional, and an index of 13 or more leaves TotalTimeIndex empty.
    if (reply.size() >= 8 && At(reply, 7) < kTotalTimes)
        c.TotalTimeIndex = At(reply, 7);
    return c;
}

QString UnitText(std::uint8_t flags) {
    // Bit 0x10 picks A over C; the three other bits each add a suffix, so several may follow, as
    // in "dBA,fast,imp".
    QString unit = (flags & 0x10) != 0 ? QStringLiteral("dBA") : QStringLiteral("dBC");
    if ((flags & 0x80) != 0)
        unit += QStringLiteral(",fast");
    if ((flags & 0x40) != 0)
        unit += QStringLiteral(",slow");
    if ((flags & 0x20) != 0)
        unit += QStringLiteral(",imp");
    return unit;
}

LoggerStatus ParseStatusBlock(QByteArrayView block) {
    LoggerStatus status;
    // A block of 2 bytes or fewer is the empty logger's reply.
    if (block.size() <= 2) {
        status.Empty = true;
        return status;
    }
    // Rows are the smaller of byte 1 and the whole 10-byte rows that arrived: a 22-byte block
    // whose byte 1 says 3 yields 2 rows.
    const int rows = std::min<int>(At(block, 1), static_cast<int>((block.size() - 2) / 10));
    for (int i = 1; i <= rows; ++i) {
        // Row i starts at 10 * i - 8, so row 1 at byte 2 and row 2 at byte 12: five BCD date and
        // time parts, the count word at +5, the interval word at +7, the unit flags at +9.
        const qsizetype r = 10 * i - 8;
        LoggerSeries s;
        s.Number = i;
        s.DateTime = BcdText(At(block, r)) + u'-' + BcdText(At(block, r + 1)) + u'-' +
                     BcdText(At(block, r + 2)) + u' ' + BcdText(At(block, r + 3)) + u':' +
                     BcdText(At(block, r + 4)) + QStringLiteral(":00");
        s.Count = Word(block, r + 5);
        s.Interval = Word(block, r + 7);
        s.Unit = UnitText(static_cast<std::uint8_t>(At(block, r + 9)));
        status.Series.push_back(s);
    }
    // A longer block is still Empty when byte 1 is 0 or no whole row arrived.
    status.Empty = status.Series.empty();
    return status;
}

LoggerSample SampleValue(std::uint8_t high, std::uint8_t low) {
    // A part above 99 is not two decimal digits, so the sample is -20 and unmarked.
    if (high > 99 || low > 99)
        return {kNoNumber, false};
    // In tenths, so the steps of 640 and 320 are exact.
    int tenths = high * 100 + low;
    LoggerSample s;
    // High 40, low 5 gives 4005 tenths, above 3200, so marked and 805, level 80.5; high 65, low 12
    // gives 6512, less 6400 is 112, level 11.2 and unmarked.
    if (tenths > 6400)
        tenths -= 6400;
    if (tenths > 3200) {
        s.Marked = true;
        tenths -= 3200;
    }
    s.Level = tenths / 10.0;
    return s;
}

LoggerSeriesData ParseSeriesBlock(QByteArrayView block, int expectedCount, int expectedInterval) {
    LoggerSeriesData data;
    // A block shorter than the header leaves Matches false and no samples.
    if (block.size() < LoggerSeriesHeader)
        return data;
    data.Interval = Word(block, 7);
    data.Count = Word(block, 9);
    // A header naming another count or interval yields no samples, so the caller can refuse the
    // block.
    data.Matches = data.Interval == expectedInterval && data.Count == expectedCount;
    if (!data.Matches)
        return data;
    const auto arrived = static_cast<int>((block.size() - LoggerSeriesHeader) / 2);
    // Decodes the fewest of the announced count, the table's limit and the whole samples that
    // arrived; a trailing odd byte is not read.
    const int n = std::min({data.Count, LoggerMaxSamples, arrived});
    data.Samples.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const qsizetype at = LoggerSeriesHeader + 2 * i;
        data.Samples.push_back(SampleValue(static_cast<std::uint8_t>(At(block, at)),
                                           static_cast<std::uint8_t>(At(block, at + 1))));
    }
    return data;
}

QByteArray IdCommand(int id) {
    return WithWord('X', id);
}
QByteArray IntervalCommand(int seconds) {
    return WithWord('W', seconds);
}
QByteArray DateCommand(const QDate& date, const QTime& time) {
    QByteArray out(1, 'D');
    for (const int v :
         {date.day(), date.month(), date.year() % 100, time.hour(), time.minute(), time.second()}) {
        out.append(Bcd(v));
    }
    return out;
}
// Only the low byte of the index, or of the series number below, is sent.
QByteArray TotalTimeCommand(int index) {
    return QByteArray(1, 'T') + static_cast<char>(index & 0xFF);
}
QByteArray SeriesCommand(int series) {
    return QByteArray(1, 'K') + static_cast<char>(series & 0xFF);
}

// These match the parsers: 2 head bytes plus 10 per series row, and 21 header bytes plus 2 per
// sample, so 100 samples need 221 bytes.
std::int32_t StatusBytes(int seriesCount) {
    return static_cast<std::int32_t>(seriesCount) * 10 + 2;
}
std::int32_t SeriesBytes(int count) {
    return static_cast<std::int32_t>(count) * 2 + LoggerSeriesHeader;
}

}  // namespace velora::instruments
