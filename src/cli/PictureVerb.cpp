/*
 * Runs the picture verb. It parses the photograph path, the lamp, the basis rectangle and an
 * optional scan rectangle with its output file. It then hands a picture::PictureRequest and the
 * decoder to picture::ReportPicture. The spec's Accepts functions check the lamp and the
 * rectangles during parsing, so the run reads them again without further checks.
 */
#include "cli/PictureVerb.h"

#include "cli/ArgumentParser.h"
#include "picture/PictureReport.h"

namespace velora::cli {

namespace {

// Serves as the Accepts check for both --basis and --scan: a rectangle is valid exactly when
// ReadPixelRegion can read it.
bool IsRegion(const QString& text) {
    return picture::ReadPixelRegion(text).has_value();
}

}  // namespace

const VerbSpec& PictureSpec() {
    static const VerbSpec spec{
        .Name = "picture",
        .Summary =
            "Calibrates a photograph of a lamp's spectrum as \"Basis\" does and, with "
            "--scan, saves the spectrum of a region as \"Scan\" does.",
        .Positionals = {{.Name = "FILE.JPG",
                         .Help = "the photograph (JPEG)",
                         .Missing = "a picture expected"}},
        .Options = {{.Name = "--lamp",
                     .Kind = ValueKind::Text,
                     .ValueName = "Cd|He|Hg",
                     .Help = "the lamp photographed",
                     .Required = true,
                     .Problem = "--lamp takes Cd, He or Hg",
                     .Missing = "--lamp and --basis are needed",
                     .Accepts = [](const QString& v) { return picture::LampOfName(v) != 0; }},
                    {.Name = "--basis",
                     .Kind = ValueKind::Text,
                     .ValueName = "X1,Y1,X2,Y2",
                     .Help = "the rectangle of the lamp's lines, corners in picture pixels",
                     .Required = true,
                     .Problem = "--basis takes four whole numbers X1,Y1,X2,Y2",
                     .Missing = "--lamp and --basis are needed",
                     .Accepts = IsRegion},
                    {.Name = "--scan",
                     .Kind = ValueKind::Text,
                     .ValueName = "X1,Y1,X2,Y2",
                     .Help = "the rectangle to scan (with -o)",
                     .Problem = "--scan takes four whole numbers X1,Y1,X2,Y2",
                     .Accepts = IsRegion},
                    {.Name = "-o",
                     .Kind = ValueKind::Text,
                     .ValueName = "OUT.DAT",
                     .Help = "the graph file for the scanned spectrum (with --scan)"}},
    };
    return spec;
}

expr::VerbOutput RunPictureVerb(core::AppState& state, const picture::PictureDecoder& decode,
                                const QStringList& args) {
    const ParseResult parsed = Parse(PictureSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    const ParsedArgs& a = *parsed.Args;
    picture::PictureRequest request;
    request.Path = a.Positional(0);
    // LampOfName runs again on text the parser already accepted, so the lamp is non-zero here.
    request.Lamp = picture::LampOfName(a.Text("--lamp"));
    // This dereference rests on the same IsRegion check that --basis passed during parsing.
    request.Basis = *picture::ReadPixelRegion(a.Text("--basis"));
    if (a.Has("--scan"))
        request.Scan = picture::ReadPixelRegion(a.Text("--scan"));
    request.Out = a.Text("-o");
    // One comparison catches both --scan without -o and -o without --scan; an empty -o counts as
    // not given.
    if (request.Scan.has_value() != !request.Out.isEmpty())
        return UsageError(PictureSpec(), "--scan and -o go together");
    return picture::ReportPicture(state, decode, request);
}

}  // namespace velora::cli
