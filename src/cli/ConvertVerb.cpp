/*
 * Runs velora-cli convert. The parser makes sure both file names are present, then
 * table::ConvertFile does the conversion with the optional fitAxes callback passed through. An
 * exit 2 from the conversion, a pair of kinds it does not convert, is rebuilt as the verb's usage
 * error so that it carries the usage like a parse failure.
 */
#include "cli/ConvertVerb.h"

#include "cli/ArgumentParser.h"
#include "table/FileConversion.h"

namespace velora::cli {

const VerbSpec& ConvertSpec() {
    static const VerbSpec spec{
        .Name = "convert",
        .Summary =
            "Converts a graph file (.DAT) to a table file (.TXT, .CSV) and back, .TXT to "
            ".CSV and back, and a WAVE file to a sound file (.LYD).",
        .Positionals = {{.Name = "IN",
                         .Help = "the file to read",
                         .Missing = "two file names expected"},
                        {.Name = "OUT",
                         .Help = "the file to write; its ending says the kind",
                         .Missing = "two file names expected"}},
    };
    return spec;
}

expr::VerbOutput RunConvertVerb(core::AppState& state, const QStringList& args,
                                const std::function<void(core::AppState&)>& fitAxes) {
    const ParseResult parsed = Parse(ConvertSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    expr::VerbOutput r =
        table::ConvertFile(state, parsed.Args->Positional(0), parsed.Args->Positional(1), fitAxes);
    // ConvertFile's error text becomes the problem line, and its other output is dropped.
    if (r.ExitCode == 2)
        return UsageError(ConvertSpec(), r.Err);
    return r;
}

}  // namespace velora::cli
