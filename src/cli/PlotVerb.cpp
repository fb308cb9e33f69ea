/*
 * Declares the plot verb's arguments and runs it. The words are parsed against PlotSpec, the
 * output name and picture size are checked, and the reading and drawing are left to
 * files::PlotFile. PlotSpec is built once on first use and serves both the parsing and the usage
 * text of its errors.
 */
#include "cli/PlotVerb.h"

#include "cli/ArgumentParser.h"
#include "files/PlotFile.h"

namespace velora::cli {

const VerbSpec& PlotSpec() {
    // The --size check runs ParsePictureSize while parsing, so any size that reaches RunPlotVerb
    // is known to parse.
    static const VerbSpec spec{
        .Name = "plot",
        .Summary =
            "Draws the graph of a graph or sound file as the window shows it, into a "
            "picture.",
        .Positionals = {{.Name = "FILE",
                         .Help = "the graph (.DAT) or sound file (.LYD) to draw",
                         .Missing = "no file given"}},
        .Options = {{.Name = "-o",
                     .Kind = ValueKind::Text,
                     .ValueName = "OUT.png|OUT.svg|OUT.pdf",
                     .Help = "the picture to write",
                     .Required = true,
                     .Missing = "no output given (-o OUT.png|OUT.svg|OUT.pdf)"},
                    {.Name = "--size",
                     .Kind = ValueKind::Text,
                     .ValueName = "WxH",
                     .Help = "the picture's size in pixels, 60..10000 each (640x480)",
                     .Problem = "--size needs WxH, 60..10000 pixels each",
                     .Accepts =
                         [](const QString& v) { return files::ParsePictureSize(v).has_value(); }}},
    };
    return spec;
}

expr::VerbOutput RunPlotVerb(core::AppState& state, const QStringList& args) {
    const ParseResult parsed = Parse(PlotSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    const ParsedArgs& a = *parsed.Args;
    const QString output = a.Text("-o");
    // The output suffix is checked after parsing, so a wrong name is a usage error with exit code
    // 2.
    if (!files::IsPictureName(output))
        return UsageError(PlotSpec(), "the output must end in .png, .svg or .pdf");
    // Dereferencing is sound because the spec already refused a size that does not parse. Without
    // --size the picture is 640 by 480.
    const QSize size =
        a.Has("--size") ? *files::ParsePictureSize(a.Text("--size")) : QSize(640, 480);
    return files::PlotFile(state, a.Positional(0), output, size);
}

}  // namespace velora::cli
