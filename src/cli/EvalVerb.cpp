#include "cli/EvalVerb.h"

#include "cli/ArgumentParser.h"
#include "cli/RunOptions.h"
#include "core/IntegerText.h"
#include "expr/ModelText.h"
#include "expr/StandaloneEval.h"

namespace velora::cli {

namespace {

// Each parameter is a number option shown with the value name VALUE.
OptionSpec Parameter(const char* name, const char* help) {
    return NumberOption(name, "VALUE", help);
}

}  // namespace

const VerbSpec& EvalSpec() {
    static const VerbSpec spec{
        .Name = "eval",
        .Summary =
            "Evaluates one formula and prints \"value: V\" or \"error: CODE POSITION "
            "MESSAGE\".",
        .Positionals = {{.Name = "EXPR",
                         .Help = "the formula, in the program's syntax",
                         .TakesDashWords = true,
                         .Missing = "no expression given"}},
        .Options = {Parameter("--t", "the time t (0 unless given)"),
                    Parameter("--a1", "the parameter a1"), Parameter("--a2", "the parameter a2"),
                    Parameter("--a3", "the parameter a3"), Parameter("--a4", "the parameter a4"),
                    Parameter("--a5", "the parameter a5"), Parameter("--a6", "the parameter a6"),
                    Parameter("--a7", "the parameter a7"), Parameter("--a8", "the parameter a8"),
                    Parameter("--a9", "the parameter a9")},
    };
    return spec;
}

expr::VerbOutput RunEvalVerb(core::FormulaLines& lines, const QStringList& args) {
    const ParseResult parsed = Parse(EvalSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    const ParsedArgs& a = *parsed.Args;
    // Entry k-1 of this table belongs to formula line k, so --a3 writes lines.Line[3].
    static const char* const kParameters[] = {"--a1", "--a2", "--a3", "--a4", "--a5",
                                              "--a6", "--a7", "--a8", "--a9"};
    for (int k = 1; k <= 9; ++k) {
        const char* name = kParameters[k - 1];
        // Only given parameters touch their lines; the others keep whatever the caller's lines
        // already hold. Both the typed text and its parsed number are stored.
        if (a.Has(name)) {
            lines.Line[k].Text = a.Text(name);
            lines.Line[k].Value = *a.Number(name);
        }
    }
    // An absent --t evaluates at t = 0.
    const expr::EvalResult r =
        expr::EvaluateWithoutTable(lines, a.Positional(0), a.Number("--t").value_or(0.0));
    if (r.Ok())
        return {0, "value: " + expr::ShortestNumberText(r.Value) + "\n", std::string()};
    const std::string out = "error: " + core::IntegerText(r.ErrorCode).toStdString() + " " +
                            core::IntegerText(r.ErrorPosition).toStdString() + " " +
                            r.Message.toStdString() + "\n";
    return {1, out, std::string()};
}

}  // namespace velora::cli
