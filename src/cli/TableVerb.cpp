/*
 * Declares the table verb's arguments and runs it. Each --column formula and the --statistics and
 * --rows values are read into a table::TableRequest, and table::ReportTable opens the file,
 * applies the formulas and prints. A usage-type failure from the report is turned into this verb's
 * usage error.
 */
#include "cli/TableVerb.h"

#include "cli/ArgumentParser.h"
#include "table/TableReport.h"

namespace velora::cli {

const VerbSpec& TableSpec() {
    static const VerbSpec spec{
        .Name = "table",
        .Summary =
            "Opens a file into the table, applies column formulas in order and prints the "
            "table, with the statistics of one column on request.",
        .Positionals = {{.Name = "FILE",
                         .Help = "the file to open (a graph file fills A, B, ...)",
                         .Missing = "a file name expected"}},
        .Options =
            {{.Name = "--column",
              .Kind = ValueKind::Text,
              .ValueName = "\"C=EXPR\"",
              .Help = "fill column C (A..S) with the formula, as the formula panel does",
              .Repeats = true,
              .Problem = "--column needs a column letter A..S, '=' and a formula",
              .Accepts = [](const QString& v) { return table::ReadColumnFormula(v).has_value(); }},
             {.Name = "--statistics",
              .Kind = ValueKind::Text,
              .ValueName = "LETTER",
              .Help = "the statistics of the column",
              .Problem = "--statistics needs a column letter A..S",
              .Accepts = [](const QString& v) { return table::ColumnOfLetter(v) != 0; }},
             {.Name = "--rows",
              .Kind = ValueKind::Text,
              .ValueName = "R1:R2",
              .Help = "with --statistics: only these rows",
              .Problem = "--rows needs R1:R2 with rows of the table",
              .Accepts = [](const QString& v) { return table::ReadRowRange(v).has_value(); }}},
    };
    return spec;
}

expr::VerbOutput RunTableVerb(core::AppState& state, files::TaskFiles& files,
                              const QStringList& args) {
    const ParseResult parsed = Parse(TableSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    const ParsedArgs& a = *parsed.Args;
    table::TableRequest request;
    request.Path = a.Positional(0);
    // Dereferencing is sound because Accepts already read each formula. The formulas keep the
    // order given, which is the order they are applied.
    for (const QString& assignment : a.Texts("--column"))
        request.Formulas.push_back(*table::ReadColumnFormula(assignment));
    if (a.Has("--statistics"))
        request.Statistics = table::ColumnOfLetter(a.Text("--statistics"));
    if (a.Has("--rows"))
        request.Rows = table::ReadRowRange(a.Text("--rows"));
    // A row range means something only for statistics, so giving it alone is refused.
    if (request.Rows && !request.Statistics)
        return UsageError(TableSpec(), "--rows belongs to --statistics");
    expr::VerbOutput r = table::ReportTable(state, files, request);
    // An exit code of 2 from the report is given again as a usage error, so it carries this verb's
    // usage text as parsing errors do.
    if (r.ExitCode == 2)
        return UsageError(TableSpec(), r.Err);
    return r;
}

}  // namespace velora::cli
