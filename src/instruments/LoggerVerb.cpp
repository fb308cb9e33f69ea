/*
 * Runs the command-line logger verb: it checks the arguments, connects to instrument 109 on the
 * chosen port, reads the memory settings and then the status block that lists the stored series.
 * With --status it prints that list. With --series N it downloads the Nth listed series and prints
 * its samples. The steps run in a fixed order, because the status read needs the series count from
 * the settings, and the series read needs the number and count from the list. Usage errors exit
 * with 2 and reply failures with 1; stdout stays empty in both cases.
 */
#include "instruments/LoggerVerb.h"

#include "acquisition/ProbeVerb.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "instruments/LoggerSession.h"

namespace velora::instruments {

namespace {

// The instrument number given to ConnectInstrument.
constexpr int kSoundLevelLogger = 109;
constexpr char kLoggerUsage[] = "usage: velora-cli logger --port COMn|PATH --status|--series N\n";

// Exit code 2, with the problem followed by the usage line on stderr.
expr::VerbOutput LoggerUsage(const std::string& problem) {
    return {2, std::string(), "velora-cli logger: " + problem + "\n" + kLoggerUsage};
}

// Exit code 1 with only the problem line, for replies that are missing or bad after the arguments
// were accepted.
expr::VerbOutput LoggerFailure(const std::string& problem) {
    return {1, std::string(), "velora-cli logger: " + problem + "\n"};
}

std::string Integer(long long v) {
    return core::IntegerText(v).toStdString();
}

// Asks for as many list entries as the memory settings report, then waits for the block. It gives
// nullopt when nothing arrives, and otherwise whatever ParseStatusBlock makes of the block.
std::optional<LoggerStatus> ReadStatus(core::AppState& state, int seriesCount) {
    LoggerDownload download;
    StartStatusRead(state, download, seriesCount);
    const auto block = AwaitDownload(state, download);
    if (!block)
        return std::nullopt;
    return ParseStatusBlock(*block);
}

}  // namespace

expr::VerbOutput RunLoggerVerb(core::AppState& state, const QStringList& args) {
    std::optional<acquisition::PortChoice> port;
    bool status = false;
    std::optional<long long> series;
    // Flags may repeat, and a later --port or --series overwrites the earlier value. --status is
    // the only word without a value.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& word = args[i];
        if (word == QStringLiteral("--status")) {
            status = true;
            continue;
        }
        if (word != QStringLiteral("--port") && word != QStringLiteral("--series"))
            return LoggerUsage("unexpected '" + word.toStdString() + "'");
        if (i + 1 >= args.size())
            return LoggerUsage(word.toStdString() + " needs a value");
        // The pre-increment consumes the value, so the loop does not read it again as a flag.
        const QString& value = args[++i];
        if (word == QStringLiteral("--port")) {
            port = acquisition::ParsePort(value);
            if (!port)
                return LoggerUsage("--port needs COM1..COM8 or a device path");
        } else {
            series = core::ParseInteger(value);
            // The range is checked before anything is sent. For example "0", "256" or "abc" give
            // exit 2 without opening the port.
            if (!series || *series < 1 || *series > 255)
                return LoggerUsage("--series needs a series number from 1 to 255");
        }
    }
    if (!port)
        return LoggerUsage("--port is missing");
    // Exactly one mode is allowed: both flags (true == true) or neither (false == false) count as
    // a usage error.
    if (status == series.has_value())
        return LoggerUsage("give either --status or --series N");

    std::string memoLines;
    const std::string problem =
        acquisition::ConnectInstrument(state, port, kSoundLevelLogger, memoLines);
    if (!problem.empty())
        return {1, std::string(), memoLines + "velora-cli logger: " + problem + "\n"};
    const LoggerSettings settings = ReadLoggerSettings(state);
    if (!settings.Memory)
        return LoggerFailure("no answer to the memory request");
    const auto list = ReadStatus(state, settings.Memory->SeriesCount);
    if (!list)
        return LoggerFailure("the list of series did not arrive");

    expr::VerbOutput out;
    if (status) {
        for (const LoggerSeries& s : list->Series) {
            out.Out += "series: " + Integer(s.Number) + ' ' + Integer(s.Count) + ' ' +
                       s.DateTime.toStdString() + ' ' + Integer(s.Interval) + ' ' +
                       s.Unit.toStdString() + '\n';
        }
        return out;
    }
    // N is a 1-based position in the list, not the logger's own series number. A list of 3 entries
    // with --series 4 fails here.
    if (*series > static_cast<long long>(list->Series.size()))
        return LoggerFailure("the logger holds no series " + Integer(*series));
    const LoggerSeries& chosen = list->Series[static_cast<std::size_t>(*series - 1)];
    LoggerDownload download;
    // The logger is addressed by chosen.Number, which may differ from N.
    StartSeriesRead(state, download, chosen.Number, chosen.Count);
    const auto block = AwaitDownload(state, download);
    if (!block)
        return LoggerFailure("the series did not arrive");
    const LoggerSeriesData data = ParseSeriesBlock(*block, chosen.Count, chosen.Interval);
    if (!data.Matches)
        return LoggerFailure("Fejl ved læsning af serie, prøv forfra!");
    // Time is the sample index times the interval. With an interval of 2 the third sample prints t
    // = 4. A marked sample prints -1 and any other prints 0.
    for (std::size_t i = 0; i < data.Samples.size(); ++i) {
        const LoggerSample& s = data.Samples[i];
        out.Out += "sample: " + expr::ShortestNumberText(static_cast<double>(i) * data.Interval) +
                   ' ' + expr::ShortestNumberText(s.Level) + (s.Marked ? " -1\n" : " 0\n");
    }
    return out;
}

}  // namespace velora::instruments
