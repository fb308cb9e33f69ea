/*
 * Parses the info verb's single file name with InfoSpec and passes it to files::ReportFileInfo,
 * whose output and exit code are returned unchanged; a parse failure returns the parser's error
 * instead.
 */
#include "cli/InfoVerb.h"

#include "cli/ArgumentParser.h"
#include "files/FileInfoReport.h"

namespace velora::cli {

const VerbSpec& InfoSpec() {
    static const VerbSpec spec{
        .Name = "info",
        .Summary =
            "Reads a graph (.DAT), sound (.LYD, .wav) or table file (.TXT, .CSV) and prints "
            "what it holds.",
        .Positionals = {{.Name = "FILE",
                         .Help = "the file to read",
                         .Missing = "one file name expected"}},
    };
    return spec;
}

expr::VerbOutput RunInfoVerb(core::AppState& state, const QStringList& args) {
    const ParseResult parsed = Parse(InfoSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    return files::ReportFileInfo(state, parsed.Args->Positional(0));
}

}  // namespace velora::cli
