// Feeds arbitrary bytes as the sound-level logger's replies to "Y", "t", "R" and "K": nothing
// may read past the reply, the series never holds more samples than arrived or than the table
// takes, every level is a number, and the table placement stays inside the table.
//
// Input: expected count (2 bytes), expected interval (2 bytes), then the reply.

#include <QByteArrayView>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/TableColumns.h"
#include "instruments/LoggerProtocol.h"
#include "instruments/LoggerTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velora::instruments;
    if (size < 4)
        return 0;
    const int count = data[0] << 8 | data[1];
    const int interval = data[2] << 8 | data[3];
    const QByteArrayView reply(reinterpret_cast<const char*>(data + 4),
                               static_cast<qsizetype>(size - 4));
    ParseMemoryReply(reply);
    if (const auto clock = ParseClockReply(reply);
        clock && clock->TotalTimeIndex &&
        (*clock->TotalTimeIndex < 0 || *clock->TotalTimeIndex > 12)) {
        std::abort();
    }
    const LoggerStatus status = ParseStatusBlock(reply);
    if (static_cast<qsizetype>(status.Series.size()) * 10 + 2 >
        std::max<qsizetype>(reply.size(), 2))
        std::abort();
    const LoggerSeriesData series = ParseSeriesBlock(reply, count, interval);
    const auto arrived = std::max<qsizetype>(0, (reply.size() - LoggerSeriesHeader) / 2);
    if (static_cast<qsizetype>(series.Samples.size()) > arrived ||
        series.Samples.size() > static_cast<std::size_t>(LoggerMaxSamples)) {
        std::abort();
    }
    for (const LoggerSample& s : series.Samples) {
        if (!std::isfinite(s.Level) || s.Level < -20.0 || s.Level > 320.0)
            std::abort();
    }
    static velora::core::TableColumns table;
    PlaceSeries(table, series, QStringLiteral("dB"));
    return 0;
}
