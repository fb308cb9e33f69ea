/*
 * Turns the fit verb's words into an expr::FitRequest and hands it, with the graph loader, to
 * expr::RunFit, whose result is returned unchanged. The request carries the file, the model, an
 * optional start value and step for each of a1..a4, and either a count of "auto" presses or the
 * --precise flag.
 */
#include "cli/FitVerb.h"

#include "cli/ArgumentParser.h"
#include "cli/RunOptions.h"

namespace velora::cli {

namespace {

// The fill loop reads entry k of both tables for each entry of the request's arrays, so they pair
// by position: --a2 and --d2 land at index 1.
constexpr const char* kValues[] = {"--a1", "--a2", "--a3", "--a4"};
constexpr const char* kSteps[] = {"--d1", "--d2", "--d3", "--d4"};

}  // namespace

const VerbSpec& FitSpec() {
    static const VerbSpec spec{
        .Name = "fit",
        .Summary =
            "Fits f(t) to the active graph of a file with the fit window's \"auto\" (or "
            "\"Præcis fit\") and prints a1:..a4: and E:.",
        .Positionals = {{.Name = "FILE",
                         .Help = "the graph file (.DAT)",
                         .Missing = "no file given"}},
        .Options = {{.Name = "--model",
                     .Kind = ValueKind::Text,
                     .ValueName = "EXPR",
                     .Help = "f(t), with the parameters a1..a4",
                     .Required = true,
                     .Missing = "no --model given"},
                    NumberOption("--a1", "V", "a1's start value: a1 takes part"),
                    NumberOption("--d1", "STEP", "a1's step (a tenth of its value)"),
                    NumberOption("--a2", "V", "a2's start value"),
                    NumberOption("--d2", "STEP", "a2's step"),
                    NumberOption("--a3", "V", "a3's start value"),
                    NumberOption("--d3", "STEP", "a3's step"),
                    NumberOption("--a4", "V", "a4's start value"),
                    NumberOption("--d4", "STEP", "a4's step"),
                    {.Name = "--presses",
                     .Kind = ValueKind::Integer,
                     .ValueName = "N",
                     .Help = "the presses of \"auto\", 0..1000 (1)",
                     .Min = 0,
                     .Max = 1000,
                     .Problem = "--presses needs a count 0..1000"},
                    {.Name = "--precise",
                     .Help = "the least squares fit of \"Præcis fit\" (no --presses)"}},
    };
    return spec;
}

expr::VerbOutput RunFitVerb(core::AppState& state, const QStringList& args,
                            const expr::GraphLoader& load) {
    const ParseResult parsed = Parse(FitSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    const ParsedArgs& a = *parsed.Args;
    expr::FitRequest request;
    request.Precise = a.Has("--precise");
    // The parser accepts each of these options alone, so the combination is refused here.
    if (request.Precise && a.Has("--presses"))
        return UsageError(FitSpec(), "--presses and --precise exclude each other");
    request.File = a.Positional(0);
    request.Model = a.Text("--model");
    // An absent --aK or --dK stores an empty optional, which is passed on to RunFit as it is.
    for (std::size_t k = 0; k < request.Values.size(); ++k) {
        request.Values[k] = a.Number(kValues[k]);
        request.Steps[k] = a.Number(kSteps[k]);
    }
    // Without --presses the request keeps its own default count.
    request.Presses = a.Integer("--presses").value_or(request.Presses);
    return expr::RunFit(state, request, load);
}

}  // namespace velora::cli
