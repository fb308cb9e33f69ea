/*
 * Declares the print verb's arguments and runs it. The words are parsed against PrintSpec, the
 * choice between graph, listing and table is checked and made, the output must be a PDF name, and
 * print::PrintToPdf does the opening and printing. PrintSpec is built once on first use.
 */
#include "cli/PrintVerb.h"

#include <QFileInfo>

#include "cli/ArgumentParser.h"
#include "core/PrintSettings.h"
#include "print/PdfPrintout.h"

namespace velora::cli {

const VerbSpec& PrintSpec() {
    // --copies is range-checked while parsing against 1..core::PrintCopiesLimit, so the value
    // handed on is already inside it.
    static const VerbSpec spec{
        .Name = "print",
        .Summary =
            "Prints a file as the window does, on A4 portrait at 600 dpi, to a PDF file: "
            "the graph page, or with --data or --table the listing or the table.",
        .Positionals = {{.Name = "FILE", .Help = "the file to print", .Missing = "no file given"}},
        .Options = {{.Name = "-o",
                     .Kind = ValueKind::Text,
                     .ValueName = "OUT.pdf",
                     .Help = "the PDF file to write",
                     .Required = true,
                     .Missing = "no output given (-o OUT.pdf)"},
                    {.Name = "--table", .Help = "the whole table (or --data)"},
                    {.Name = "--data", .Help = "the listing of all measured points (or --table)"},
                    {.Name = "--copies",
                     .Kind = ValueKind::Integer,
                     .ValueName = "N",
                     .Help = "the copies, 1..10",
                     .Min = 1,
                     .Max = core::PrintCopiesLimit,
                     .Problem = "--copies needs a number 1..10"}},
    };
    return spec;
}

expr::VerbOutput RunPrintVerb(core::AppState& state, files::TaskFiles& files,
                              const QStringList& args, const print::TableCellText& cellText) {
    const ParseResult parsed = Parse(PrintSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    const ParsedArgs& a = *parsed.Args;
    // Sums how many times each of the two flags was given. More than one in all is refused, so a
    // table and a listing are never asked for together.
    const int chosen = static_cast<int>(a.Texts("--table").size() + a.Texts("--data").size());
    if (chosen > 1)
        return UsageError(PrintSpec(), "give one of --table and --data");
    const QString output = a.Text("-o");
    // The suffix is lowered before comparing, so "OUT.PDF" passes as well as "out.pdf". A name
    // without a suffix is refused.
    if (QFileInfo(output).suffix().toLower() != QStringLiteral("pdf"))
        return UsageError(PrintSpec(), "the output must end in .pdf");
    // With neither flag the graph page is printed.
    const print::Printout printout = a.Has("--table")  ? print::Printout::Table
                                     : a.Has("--data") ? print::Printout::Data
                                                       : print::Printout::Graph;
    // Without --copies one copy is printed.
    return print::PrintToPdf(state, files, a.Positional(0), output, printout,
                             static_cast<int>(a.Integer("--copies").value_or(1)), cellText);
}

}  // namespace velora::cli
