#pragma once
// The sound-level logger's memory protocol (catalogue number 109): the replies to "Y" (memory),
// "t" (clock), "R" (the list of stored series) and "K" (one series), and the set-up commands.
// Pure functions of the bytes; every length is checked, so a short reply leaves its fields.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>
#include <vector>

namespace velora::instruments {

inline constexpr int LoggerBlockRows = 4396;  // rows of one block of three table columns
inline constexpr int LoggerMaxSamples = 5 * LoggerBlockRows;
inline constexpr int LoggerSeriesHeader = 21;  // bytes before the first sample of "K"
inline constexpr int LoggerSeriesFull = 255;   // the series count of a full memory

// "Y": identity, series count, the memory counter (byte 6 * 255 + byte 7) and the interval.
struct LoggerMemory {
    int Id = 0;
    int SeriesCount = 0;
    int Counter = 0;
    int Interval = 0;
};
std::optional<LoggerMemory> ParseMemoryReply(QByteArrayView reply);

// "log: 0,24kB" for the memory counter.
QString MemoryLine(int counter, QChar decimal);

// "t": the meter's date and time, and the index of its total logging time when it is one of the
// list's 13 entries.
struct LoggerClock {
    QDate Date;
    QTime Time;
    std::optional<int> TotalTimeIndex;
};
std::optional<LoggerClock> ParseClockReply(QByteArrayView reply);

// One stored series of the "R" block.
struct LoggerSeries {
    int Number = 0;
    QString DateTime;  // "dd-mm-yy hh:mi:00"
    int Count = 0;
    int Interval = 0;
    QString Unit;  // "dBA,fast"
};
struct LoggerStatus {
    bool Empty = false;  // the 2-byte block of an empty logger
    std::vector<LoggerSeries> Series;
};
// Rows are bounded by the bytes that came, whatever byte 1 says.
LoggerStatus ParseStatusBlock(QByteArrayView block);

// "dB" + A or C, then ",fast", ",slow", ",imp" for the set bits.
QString UnitText(std::uint8_t flags);

// A sample's two parts (each 0..99) read as d1 d2 d3 . d4; above 640 less 640, then above 320
// marked and less 320. A part above 99 is no number: -20.
struct LoggerSample {
    double Level = 0.0;
    bool Marked = false;
};
LoggerSample SampleValue(std::uint8_t high, std::uint8_t low);

// "K": the samples of a series whose header names the expected count and interval. Only the
// samples that arrived are decoded, at most LoggerMaxSamples.
struct LoggerSeriesData {
    bool Matches = false;  // the header names the series that was asked for
    int Interval = 0;
    int Count = 0;
    std::vector<LoggerSample> Samples;
};
LoggerSeriesData ParseSeriesBlock(QByteArrayView block, int expectedCount, int expectedInterval);

// The set-up commands and requests.
QByteArray IdCommand(int id);
QByteArray IntervalCommand(int seconds);
QByteArray DateCommand(const QDate& date, const QTime& time);
QByteArray TotalTimeCommand(int index);
QByteArray SeriesCommand(int series);

// The bytes "R" and "K" must deliver.
std::int32_t StatusBytes(int seriesCount);
std::int32_t SeriesBytes(int count);

}  // namespace velora::instruments
