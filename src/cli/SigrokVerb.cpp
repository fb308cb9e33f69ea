/*
 * Lists the devices a libsigrok scan finds, one "device:" line each. An optional --driver is
 * parsed into the scan request, instruments::RunSigrokScan does the scan, and the local helpers
 * format each field, so every line keeps a fixed count of blank-separated fields.
 */
#include "cli/SigrokVerb.h"

#include "cli/ArgumentParser.h"
#include "instruments/SigrokChoice.h"

namespace velora::cli {

namespace {

// Keeps a field as one blank-free word: "Rigol DS1000" becomes "Rigol_DS1000", and an empty field
// becomes "-" so the field still counts.
std::string Field(std::string text) {
    if (text.empty())
        return "-";
    for (char& c : text) {
        if (c == ' ' || c == '\t')
            c = '_';
    }
    return text;
}

// Joins the channel names with commas, so {"CH1","CH2"} gives "CH1,CH2". No channels gives "-"
// through Field.
std::string Channels(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& n : names)
        joined += (joined.empty() ? "" : ",") + n;
    return Field(joined);
}

}  // namespace

const VerbSpec& SigrokSpec() {
    static const VerbSpec spec{
        .Name = "sigrok",
        .Summary =
            "Lists the devices libsigrok finds: one device: line each with driver, vendor, "
            "model, connection and analog channels.",
        .Options = {{.Name = "--scan",
                     .Help = "scan every driver, or the one of --driver",
                     .Required = true,
                     .Missing = "--scan is missing"},
                    {.Name = "--driver",
                     .Kind = ValueKind::Text,
                     .ValueName = "NAME[:conn=...]",
                     .Help = "one driver with its scan options (\"demo\" needs no instrument)"}},
    };
    return spec;
}

expr::VerbOutput RunSigrokVerb(instruments::SigrokLibrary& library, const QStringList& args) {
    const ParseResult parsed = Parse(SigrokSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    const ParsedArgs& a = *parsed.Args;
    instruments::SigrokRequest request;
    // A driver spec that does not parse ends with exit code 1 and its error text, not a usage
    // error.
    if (a.Has("--driver")) {
        const instruments::SigrokSpecResult spec =
            instruments::ParseSigrokSpec(a.Text("--driver").toStdString());
        if (!spec.Ok)
            return {1, std::string(), "velora-cli sigrok: " + spec.Error.toStdString() + "\n"};
        request.Spec = spec.Spec;
    }
    const instruments::SigrokScan scan = instruments::RunSigrokScan(library, request);
    if (!scan.Ok)
        return {1, std::string(), "velora-cli sigrok: " + scan.Error.toStdString() + "\n"};
    // A scan that succeeds but finds nothing still exits 1. The not-found text is given the driver
    // spec when one was asked for, or null otherwise.
    if (scan.Devices.empty())
        return {1, std::string(),
                "velora-cli sigrok: " +
                    instruments::SigrokNotFoundText(request.Spec ? &*request.Spec : nullptr)
                        .toStdString() +
                    "\n"};
    std::string out;
    // Devices are printed in the order the scan returns them.
    for (const instruments::SigrokFound& f : scan.Devices) {
        out += "device: " + Field(f.Driver) + ' ' + Field(f.Vendor) + ' ' + Field(f.Model) + ' ' +
               Field(f.Connection) + ' ' + Channels(f.AnalogChannels) + '\n';
    }
    return {0, out, std::string()};
}

}  // namespace velora::cli
