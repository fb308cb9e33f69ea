/*
 * Declares the spectrum verb's arguments and runs it. The file name must be a sound file, the
 * counts are range-checked while parsing, and sound::ReportSpectrum reads the file, transforms the
 * block and prints the peaks.
 */
#include "cli/SpectrumVerb.h"

#include "cli/ArgumentParser.h"
#include "sound/SpectrumReport.h"

namespace velora::cli {

namespace {

// Builds a whole-number option limited to 1..1,000,000, so its value always fits an int.
OptionSpec Count(const char* name, const char* help, const char* problem) {
    return {.Name = name,
            .Kind = ValueKind::Integer,
            .ValueName = "N",
            .Help = help,
            .Min = 1,
            .Max = 1'000'000,
            .Problem = problem};
}

}  // namespace

const VerbSpec& SpectrumSpec() {
    static const VerbSpec spec{
        .Name = "spectrum",
        .Summary = "Prints the sound view's spectrum of a sound file and its strongest peaks.",
        .Positionals = {{.Name = "FILE.wav|FILE.LYD",
                         .Help = "the WAVE or sound file",
                         .Missing = "a sound file expected"}},
        .Options = {Count("--peaks", "the number of peaks to print (1)",
                          "--peaks needs a whole number of 1 or more"),
                    Count("--block", "the samples transformed (as the file sets, up to 4096)",
                          "--block needs a whole number of 1 or more"),
                    {.Name = "--start",
                     .Kind = ValueKind::Integer,
                     .ValueName = "S",
                     .Help = "the first sample (1)",
                     .Min = 1,
                     .Max = 1'000'000,
                     .Problem = "--start needs a whole number of 1 or more"}},
    };
    return spec;
}

expr::VerbOutput RunSpectrumVerb(core::AppState& state, sound::FourierTransform& transform,
                                 const QStringList& args) {
    const ParseResult parsed = Parse(SpectrumSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    const ParsedArgs& a = *parsed.Args;
    sound::SpectrumRequest request;
    request.Path = a.Positional(0);
    // The name is checked after parsing, so a wrong kind of file is a usage error with exit code 2
    // before any reading.
    if (!sound::IsSoundFileName(request.Path))
        return UsageError(SpectrumSpec(), "a .wav or .LYD file expected");
    // Without --peaks only the strongest peak is printed.
    request.Peaks = static_cast<int>(a.Integer("--peaks").value_or(1));
    // The block is set only when given, so the request's default, which the help describes as the
    // file's own setting, otherwise stays.
    if (const auto block = a.Integer("--block"))
        request.Block = static_cast<int>(*block);
    // Without --start the block begins at the first sample.
    request.Start = static_cast<int>(a.Integer("--start").value_or(1));
    return sound::ReportSpectrum(state, transform, request);
}

}  // namespace velora::cli
