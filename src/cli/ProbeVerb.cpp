/*
 * Declares the probe verb's arguments and runs it. The words are parsed against ProbeSpec, --port
 * is needed only when the chosen instrument needs one, and acquisition::ReportProbe connects and
 * prints the result.
 */
#include "cli/ProbeVerb.h"

#include "acquisition/InstrumentProbe.h"
#include "cli/ArgumentParser.h"
#include "cli/RunOptions.h"
#include "instruments/InstrumentTable.h"

namespace velora::cli {

const VerbSpec& ProbeSpec() {
    static const VerbSpec spec{
        .Name = "probe",
        .Summary =
            "Connects an instrument as the instrument dialog does and prints apparatus:, "
            "name:, connected:, reply: and line:.",
        .Options = {PortOption(false, nullptr), ApparatusOption("--apparatus is missing")},
    };
    return spec;
}

expr::VerbOutput RunProbeVerb(core::AppState& state, const QStringList& args) {
    const ParseResult parsed = Parse(ProbeSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    const ParsedArgs& a = *parsed.Args;
    // Dereferencing is sound because ApparatusOption is required and range-checked while parsing.
    const int number = static_cast<int>(*a.Integer("--apparatus"));
    // The port was already validated by ParsePort while parsing, so a null value here means only
    // that --port was not given.
    const std::optional<acquisition::PortChoice> port =
        a.Has("--port") ? acquisition::ParsePort(a.Text("--port")) : std::nullopt;
    // An instrument for which NeedsPort is false may be probed with no port at all.
    if (!port && instruments::NeedsPort(number))
        return UsageError(ProbeSpec(), "--port is missing");
    return acquisition::ReportProbe(state, port, number);
}

}  // namespace velora::cli
