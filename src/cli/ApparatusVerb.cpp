/*
 * Answers velora-cli apparatus. The spec marks --list as required, so the verb given no words
 * fails with "only --list is known" and exit 2.
 */
#include "cli/ApparatusVerb.h"

#include "acquisition/InstrumentProbe.h"
#include "cli/ArgumentParser.h"

namespace velora::cli {

const VerbSpec& ApparatusSpec() {
    static const VerbSpec spec{
        .Name = "apparatus",
        .Summary =
            "Lists the instrument catalogue: number, name, subject and suppliers, "
            "tab-separated.",
        .Options = {{.Name = "--list",
                     .Help = "list every catalogue number",
                     .Required = true,
                     .Missing = "only --list is known"}},
    };
    return spec;
}

expr::VerbOutput RunApparatusVerb(const QStringList& args) {
    const ParseResult parsed = Parse(ApparatusSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    // On success the listing goes to standard output with exit 0 and nothing on the error stream.
    return {0, acquisition::CatalogueListing(), std::string()};
}

}  // namespace velora::cli
