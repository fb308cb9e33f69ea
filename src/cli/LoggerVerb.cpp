/*
 * Runs the logger verb. After the port and exactly one of --status or --series are parsed, it
 * calls instruments::ReportLogger with the parsed port and the series number, which is empty when
 * --status was chosen, and returns its output unchanged.
 */
#include "cli/LoggerVerb.h"

#include "cli/ArgumentParser.h"
#include "cli/RunOptions.h"
#include "instruments/LoggerReport.h"

namespace velora::cli {

const VerbSpec& LoggerSpec() {
    static const VerbSpec spec{
        .Name = "logger",
        .Summary =
            "Reads the sound-level logger's list of series (series: lines) or one series' "
            "samples (sample: t level mark lines).",
        .Options = {PortOption(true, "--port is missing"),
                    {.Name = "--status", .Help = "the list of series (or --series)"},
                    {.Name = "--series",
                     .Kind = ValueKind::Integer,
                     .ValueName = "N",
                     .Help = "the samples of series N (or --status)",
                     .Min = 1,
                     .Max = 255,
                     .Problem = "--series needs a series number from 1 to 255"}},
    };
    return spec;
}

expr::VerbOutput RunLoggerVerb(core::AppState& state, const QStringList& args) {
    const ParseResult parsed = Parse(LoggerSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    const ParsedArgs& a = *parsed.Args;
    // Equal results mean both options or neither was given, and either case is a usage error, so
    // exactly one of them gets past this line.
    if (a.Has("--status") == a.Has("--series"))
        return UsageError(LoggerSpec(), "give either --status or --series N");
    // With --status, a.Integer("--series") is an empty optional, and that is what ReportLogger
    // receives.
    return instruments::ReportLogger(state, *acquisition::ParsePort(a.Text("--port")),
                                     a.Integer("--series"));
}

}  // namespace velora::cli
