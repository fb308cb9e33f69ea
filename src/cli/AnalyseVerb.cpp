/*
 * Runs velora-cli analyse. The words after the verb are parsed by AnalyseSpec, exactly one task is
 * picked from the typed options, --simpson is allowed only with --integral, and a
 * graph::AnalysisRequest is filled and handed to AnalyseDataFile. The spec is built once and
 * returned by reference, so every usage error here shows the same synopsis as the help.
 */
#include "cli/AnalyseVerb.h"

#include <utility>

#include "cli/ArgumentParser.h"
#include "cli/DataFileAnalysis.h"
#include "cli/RunOptions.h"

namespace velora::cli {

namespace {

// Maps each task option to its task. --simpson is not listed because it changes how --integral is
// computed; it does not name a task of its own.
const std::pair<const char*, graph::AnalysisTask> kTasks[] = {
    {"--integral", graph::AnalysisTask::Integral},
    {"--mean", graph::AnalysisTask::Mean},
    {"--extrema", graph::AnalysisTask::Extrema},
    {"--zeros", graph::AnalysisTask::Zeros},
};

}  // namespace

const VerbSpec& AnalyseSpec() {
    static const VerbSpec spec{
        .Name = "analyse",
        .Summary =
            "Runs one analysis tool on the active graph of a data file; give one of "
            "--integral, --mean, --extrema and --zeros.",
        .Positionals = {{.Name = "FILE",
                         .Help = "the graph file (.DAT)",
                         .Missing = "no file given"}},
        .Options = {{.Name = "--integral", .Help = "the integral (the trapezoid rule)"},
                    {.Name = "--simpson", .Help = "with --integral: Simpson's rule"},
                    {.Name = "--mean", .Help = "the y-weighted mean of x"},
                    {.Name = "--extrema", .Help = "the maxima, then the minima"},
                    {.Name = "--zeros", .Help = "the zeros and their mean gap"},
                    FromOption(),
                    ToOption(),
                    TransformOption()},
    };
    return spec;
}

expr::VerbOutput RunAnalyseVerb(core::AppState& state, const QStringList& args) {
    const ParseResult parsed = Parse(AnalyseSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    const ParsedArgs& a = *parsed.Args;
    graph::AnalysisRequest request;
    bool chosen = false;
    // Walks the options in typed order, so the second task word is the one reported. "--mean
    // --zeros" fails with "unexpected '--zeros'", and "--mean --mean" fails the same way because
    // chosen is already set.
    for (const auto& [word, value] : a.Sequence()) {
        for (const auto& [name, task] : kTasks) {
            if (word != QLatin1String(name))
                continue;
            if (chosen)
                return UsageError(AnalyseSpec(), "unexpected '" + word.toStdString() + "'");
            request.What = task;
            chosen = true;
        }
    }
    if (!chosen)
        return UsageError(AnalyseSpec(), "say what to compute");
    request.Simpson = a.Has("--simpson");
    // Checked after the task is known, so "--simpson --mean" is refused whatever order the words
    // were typed in.
    if (request.Simpson && request.What != graph::AnalysisTask::Integral)
        return UsageError(AnalyseSpec(), "--simpson goes with --integral");
    request.File = a.Positional(0);
    request.From = a.Number("--from");
    request.To = a.Number("--to");
    // An absent --transform becomes 0.
    request.Transform = static_cast<std::uint16_t>(a.Integer("--transform").value_or(0));
    return AnalyseDataFile(state, request, "analyse");
}

}  // namespace velora::cli
