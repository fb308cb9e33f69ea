/*
 * Produces the "velora-cli logger" report: connects the logger as apparatus 109, reads its
 * settings for the series count, then downloads and parses the list of series. Without a series
 * number it prints one line per series; with one it downloads that series, checks its header
 * against the list and prints its samples. Any failure after connecting ends in a one-line failure
 * with exit code 1.
 */
#include "instruments/LoggerReport.h"

#include "acquisition/InstrumentProbe.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "expr/ModelText.h"
#include "instruments/LoggerSession.h"

namespace velora::instruments {

namespace {

constexpr int kSoundLevelLogger = 109;
expr::VerbOutput LoggerFailure(const std::string& problem) {
    return expr::VerbFailure("logger", problem);
}

std::string Integer(long long v) {
    return core::IntegerText(v).toStdString();
}

// Runs one status download to its end with its own LoggerDownload; nothing when the block did not
// arrive, else the parsed list, which may hold fewer rows than seriesCount.
std::optional<LoggerStatus> ReadStatus(core::AppState& state, int seriesCount) {
    LoggerDownload download;
    StartStatusRead(state, download, seriesCount);
    const auto block = AwaitDownload(state, download);
    if (!block)
        return std::nullopt;
    return ParseStatusBlock(*block);
}

}  // namespace

expr::VerbOutput ReportLogger(core::AppState& state, const acquisition::PortChoice& port,
                              std::optional<long long> series) {
    std::string memoLines;
    const std::string problem =
        acquisition::ConnectInstrument(state, port, kSoundLevelLogger, memoLines);
    // The memo lines of the connection go to Err ahead of the problem.
    if (!problem.empty())
        return {1, std::string(), memoLines + "velora-cli logger: " + problem + "\n"};
    const LoggerSettings settings = ReadLoggerSettings(state);
    // Also taken when the simulation is on, since ReadLoggerSettings then leaves Memory empty.
    if (!settings.Memory)
        return LoggerFailure("no answer to the memory request");
    const auto list = ReadStatus(state, settings.Memory->SeriesCount);
    if (!list)
        return LoggerFailure("the list of series did not arrive");

    expr::VerbOutput out;
    if (!series) {
        for (const LoggerSeries& s : list->Series) {
            out.Out += "series: " + Integer(s.Number) + ' ' + Integer(s.Count) + ' ' +
                       s.DateTime.toStdString() + ' ' + Integer(s.Interval) + ' ' +
                       s.Unit.toStdString() + '\n';
        }
        return out;
    }
    // series counts from 1, as LoggerSeries::Number does, so series 3 is the list's third row.
    if (*series > static_cast<long long>(list->Series.size()))
        return LoggerFailure("the logger holds no series " + Integer(*series));
    const LoggerSeries& chosen = list->Series[static_cast<std::size_t>(*series - 1)];
    LoggerDownload download;
    // The chosen row's own number, count and interval drive the request and the header check, so
    // the block must name that count and interval.
    StartSeriesRead(state, download, chosen.Number, chosen.Count);
    const auto block = AwaitDownload(state, download);
    if (!block)
        return LoggerFailure("the series did not arrive");
    const LoggerSeriesData data = ParseSeriesBlock(*block, chosen.Count, chosen.Interval);
    if (!data.Matches)
        return LoggerFailure("Fejl ved læsning af serie, prøv forfra!");
    for (std::size_t i = 0; i < data.Samples.size(); ++i) {
        const LoggerSample& s = data.Samples[i];
        // The time is the sample index times the series interval: with interval 2 the third sample
        // prints t = 4; the mark prints -1 when marked, else 0.
        out.Out += "sample: " + expr::ShortestNumberText(static_cast<double>(i) * data.Interval) +
                   ' ' + expr::ShortestNumberText(s.Level) + (s.Marked ? " -1\n" : " 0\n");
    }
    return out;
}

}  // namespace velora::instruments
