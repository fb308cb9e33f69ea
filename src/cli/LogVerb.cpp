/*
 * Runs the log verb, which measures through the measurement cycle in one of three ways. RunLogVerb
 * sends two or more --port words to LogSeveral when a multi-instrument seam exists. Everything
 * else goes to LogOne, which hands --sigrok requests on to LogSigrok. Each path checks the option
 * combinations the spec leaves open and fills a files::LogRequest or MultiLogRequest. It then
 * calls files::LogInstrument or LogInstruments, turning an exit 2 from them into a usage error.
 */
#include "cli/LogVerb.h"

#include <QFileInfo>

#include "acquisition/ApparatusNumbers.h"
#include "acquisition/MultiParameters.h"
#include "cli/ArgumentParser.h"
#include "cli/RunOptions.h"
#include "core/IntegerText.h"
#include "core/Settings.h"
#include "core/StoreLimits.h"
#include "files/MultiInstrumentLog.h"

namespace velora::cli {

namespace {

// Compares only the extension after the last dot, ignoring case, so out.dat and OUT.DAT both pass
// while OUT.DAT.bak does not.
bool EndsIn(const QString& path, const char* suffix) {
    return QFileInfo(path).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

expr::VerbOutput Usage(const std::string& problem) {
    return UsageError(LogSpec(), problem);
}

// A usage problem the run found (exit 2, the problem alone) gets the usage.
expr::VerbOutput WithUsage(expr::VerbOutput r) {
    // Exit codes 0 and 1 pass through unchanged.
    return r.ExitCode == 2 ? Usage(r.Err) : r;
}

// "--sigrok DRIVER[:conn=...]": the first device the spec finds, its channel or its first.
expr::VerbOutput LogSigrok(core::AppState& state, core::MeasurementCycle& cycle,
                           const ParsedArgs& a, const files::LogSeams& seams) {
    // A sigrok device takes the place of the port and apparatus, so giving them as well is
    // refused.
    if (a.Has("--port") || a.Has("--apparatus"))
        return Usage("--sigrok takes neither --port nor --apparatus");
    if (!a.Has("--interval") || !a.Has("--count"))
        return Usage("--interval and --count are needed");
    // Without a ConnectSigrok seam the run is a plain failure with exit 1, not a usage error.
    if (!seams.ConnectSigrok)
        return {1, std::string(), "velora-cli log: sigrok devices are not available here\n"};
    files::LogRequest request;
    request.Output = a.Text("-o");
    if (!EndsIn(request.Output, "DAT"))
        return Usage("the output must end in .DAT (-o OUT.DAT)");
    // The request uses the fixed sigrok device number rather than a parsed --apparatus.
    request.Number = acquisition::apparatus::SigrokDevice;
    request.Interval = *a.Number("--interval");
    request.Count = *a.Integer("--count");
    const QString spec = a.Text("--sigrok");
    // An absent --channel is passed as an empty string, leaving the choice of channel to the seam.
    const QString channel = a.Has("--channel") ? a.Text("--channel") : QString();
    // The lambda captures seams by reference and spec and channel by value, so it must not be
    // called after this function's seams argument is gone.
    request.ConnectOwn = [&seams, spec, channel](core::AppState& s, core::IMemoSink& memo) {
        return seams.ConnectSigrok(s, memo, spec, channel);
    };
    return WithUsage(files::LogInstrument(state, cycle, request, seams));
}

expr::VerbOutput LogOne(core::AppState& state, core::MeasurementCycle& cycle, const ParsedArgs& a,
                        const files::LogSeams& seams) {
    if (a.Has("--sigrok"))
        return LogSigrok(state, cycle, a, seams);
    // --channel without --sigrok is refused rather than ignored.
    if (a.Has("--channel"))
        return Usage("--channel belongs to --sigrok");
    // The spec leaves apparatus, interval and count optional so the sigrok and multi paths can do
    // without some of them; this path requires all four options.
    if (!a.Has("--port") || !a.Has("--apparatus") || !a.Has("--interval") || !a.Has("--count"))
        return Usage("--port, --apparatus, --interval and --count are needed");
    files::LogRequest request;
    request.Output = a.Text("-o");
    if (!EndsIn(request.Output, "DAT"))
        return Usage("the output must end in .DAT (-o OUT.DAT)");
    request.Port = *acquisition::ParsePort(a.Text("--port"));
    request.Number = static_cast<int>(*a.Integer("--apparatus"));
    request.Interval = *a.Number("--interval");
    request.Count = *a.Integer("--count");
    return WithUsage(files::LogInstrument(state, cycle, request, seams));
}

expr::VerbOutput LogSeveral(core::AppState& state, core::MeasurementCycle& cycle,
                            const ParsedArgs& a, const files::LogSeams& seams) {
    files::MultiLogRequest request;
    // Walks the options in the order given and pairs each --apparatus with the --port just before
    // it; a new pair starts with Number 0 to mark it unfilled. For example, --port COM1
    // --apparatus 5 --port COM2 --apparatus 7 gives two pairs, while an --apparatus that comes
    // first or follows another --apparatus is refused.
    for (const auto& [word, value] : a.Sequence()) {
        if (word == QLatin1String("--port")) {
            request.Pairs.push_back({value, 0});
        } else if (word == QLatin1String("--apparatus")) {
            if (request.Pairs.empty() || request.Pairs.back().Number != 0)
                return Usage("each --apparatus follows its --port");
            request.Pairs.back().Number = static_cast<int>(*core::ParseInteger(value));
        }
    }
    // Only the upper bound, ComPortCount pairs, is checked here, because RunLogVerb chooses this
    // path only with at least two --port words.
    if (request.Pairs.size() > static_cast<std::size_t>(core::ComPortCount))
        return Usage("two to eight --port/--apparatus pairs are needed");
    // A --port never followed by its --apparatus still has Number 0 and is refused.
    for (const files::InstrumentPair& p : request.Pairs) {
        if (p.Number == 0)
            return Usage("each --port needs its --apparatus");
    }
    if (!a.Has("--interval") || !a.Has("--count"))
        return Usage("--interval and --count are needed");
    request.Interval = *a.Number("--interval");
    request.Count = *a.Integer("--count");
    // The spec bounds --count only by ReportedPointLimit. Several instruments get the tighter
    // limit from MultiCountLimit, which depends on whether there are more than two pairs.
    const int limit = acquisition::MultiCountLimit(request.Pairs.size() > 2);
    if (request.Count > limit)
        return Usage("--count needs a whole number from 1 to " +
                     core::IntegerText(limit).toStdString());
    // Several instruments save a table file, so here the suffix must be TXT instead of DAT.
    request.Output = a.Text("-o");
    if (!EndsIn(request.Output, "TXT"))
        return Usage("the output must end in .TXT (-o OUT.TXT)");
    // seams.Multi is non-null here, because RunLogVerb chooses this path only when it is set.
    return WithUsage(files::LogInstruments(state, cycle, *seams.Multi, request, seams));
}

}  // namespace

const VerbSpec& LogSpec() {
    // The spec is built once in a lambda so the shared option helpers can be adjusted. Port and
    // apparatus may repeat, and apparatus and interval stop being required, which leaves those
    // checks to the three paths.
    static const VerbSpec spec = [] {
        OptionSpec port = PortOption(false, nullptr);
        port.Repeats = true;
        port.Help =
            "the serial port, COM1..COM8 or a device path; each followed by its "
            "--apparatus, two to eight pairs measure together";
        OptionSpec apparatus = ApparatusOption(nullptr);
        apparatus.Required = false;
        apparatus.Repeats = true;
        OptionSpec interval = IntervalOption(nullptr);
        interval.Required = false;
        return VerbSpec{
            .Name = "log",
            .Summary =
                "Measures instruments on serial ports, or a sigrok device, through the "
                "program's cycle: one into a graph file (point: lines), two to eight into a "
                "table file saved row by row (row: lines).",
            .Options = {port,
                        apparatus,
                        {.Name = "--sigrok",
                         .Kind = ValueKind::Text,
                         .ValueName = "DRIVER[:conn=...]",
                         .Help = "a device libsigrok reads, instead of --port and --apparatus "
                                 "(\"demo\" needs no instrument)"},
                        {.Name = "--channel",
                         .Kind = ValueKind::Text,
                         .ValueName = "NAME",
                         .Help = "the sigrok device's analog channel (default: its first)"},
                        interval,
                        {.Name = "--count",
                         .Kind = ValueKind::Integer,
                         .ValueName = "N",
                         .Help = "the points (1..4396; several instruments 1..1000 or 1..1024)",
                         .Min = 1,
                         .Max = core::ReportedPointLimit},
                        {.Name = "-o",
                         .Kind = ValueKind::Text,
                         .ValueName = "OUT.DAT|OUT.TXT",
                         .Help = "the graph file (one instrument) or table file (several)"}},
        };
    }();
    return spec;
}

expr::VerbOutput RunLogVerb(core::AppState& state, core::MeasurementCycle& cycle,
                            const QStringList& args, const files::LogSeams& seams) {
    const ParseResult parsed = Parse(LogSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    const ParsedArgs& a = *parsed.Args;
    // Two or more --port words without a Multi seam fall through to LogOne like a single port.
    if (a.Texts("--port").size() > 1 && seams.Multi != nullptr)
        return LogSeveral(state, cycle, a, seams);
    return LogOne(state, cycle, a, seams);
}

}  // namespace velora::cli
