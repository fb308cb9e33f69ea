/*
 * Declares the regress verb's arguments and runs it. The parsed words fill a
 * graph::AnalysisRequest, and AnalyseDataFile reads the file and fits the line, with the verb's
 * name passed along.
 */
#include "cli/RegressVerb.h"

#include "cli/ArgumentParser.h"
#include "cli/DataFileAnalysis.h"
#include "cli/RunOptions.h"

namespace velora::cli {

const VerbSpec& RegressSpec() {
    static const VerbSpec spec{
        .Name = "regress",
        .Summary = "Fits a straight line to the active graph of a data file.",
        .Positionals = {{.Name = "FILE",
                         .Help = "the graph file (.DAT)",
                         .Missing = "no file given"}},
        .Options = {{.Name = "--through-origin", .Help = "a line through the origin"},
                    FromOption(),
                    ToOption(),
                    TransformOption()},
    };
    return spec;
}

expr::VerbOutput RunRegressVerb(core::AppState& state, const QStringList& args) {
    const ParseResult parsed = Parse(RegressSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    const ParsedArgs& a = *parsed.Args;
    graph::AnalysisRequest request;
    request.File = a.Positional(0);
    // The flag only sets the request's field: the line is forced through the origin, not fitted
    // freely.
    request.ThroughOrigin = a.Has("--through-origin");
    // --from and --to stay empty when not given, so the range is then not limited on that side.
    request.From = a.Number("--from");
    request.To = a.Number("--to");
    // Without --transform the code is 0. The narrowing cast holds because TransformOption accepts
    // only codes up to 16.
    request.Transform = static_cast<std::uint16_t>(a.Integer("--transform").value_or(0));
    return AnalyseDataFile(state, request, "regress");
}

}  // namespace velora::cli
