/*
 * Declares the titrate verb's arguments and runs it. The parsed words fill a
 * graph::TitrationRequest, and exactly one of --va and --vb picks which side is titrated.
 * graph::ReportTitration computes the curve and prints it. Numbers are only read here; their
 * ranges are judged by the model.
 */
#include "cli/TitrateVerb.h"

#include "cli/ArgumentParser.h"
#include "cli/RunOptions.h"
#include "graph/TitrationReport.h"

namespace velora::cli {

namespace {

// The values are checked by the model, which refuses one out of range with exit code 1.
OptionSpec Quantity(const char* name, const char* valueName, const char* help, const char* problem,
                    bool required = false) {
    // A number option that may be marked required, with no range of its own.
    OptionSpec o = NumberOption(name, valueName, help, problem);
    o.Required = required;
    return o;
}

// Every NAME option is required text, read as the help of --acid and --base describes.
OptionSpec Name(const char* name, const char* help) {
    return {
        .Name = name, .Kind = ValueKind::Text, .ValueName = "NAME", .Help = help, .Required = true};
}

}  // namespace

const VerbSpec& TitrateSpec() {
    static const VerbSpec spec{
        .Name = "titrate",
        .Summary =
            "Computes the titration model's pH curve and prints pKw:, pK: and "
            "equivalence: lines; NAME is a list entry, a pK text (\"*4.76\", "
            "\"2.15/7.20/12.15\") or \"stærk\".",
        .Options =
            {Name("--acid", "the acid"),
             Quantity("--ca", "C", "the acid's concentration in M", "--ca needs a number", true),
             Quantity("--va", "V", "the acid's volume in mL: the acid is titrated (or --vb)",
                      "--va needs a number"),
             Quantity("--vb", "V", "the base's volume in mL: the base is titrated (or --va)",
                      "--vb needs a number"),
             Name("--base", "the base"),
             Quantity("--cb", "C", "the base's concentration in M", "--cb needs a number", true),
             Quantity("--points", "N", "the points of the curve (2198)", "--points needs a number"),
             Quantity("--xmax", "V", "the titrant's volume at the end in mL (100)",
                      "--xmax needs a number"),
             Quantity("--temperature", "T", "the temperature in °C, 10..30 (25)",
                      "--temperature needs a number"),
             {.Name = "--ionic", .Help = "activities from the ionic strength (one acid only)"},
             {.Name = "--curve", .Help = "also a \"point: V PH\" line per point"}},
    };
    return spec;
}

expr::VerbOutput RunTitrateVerb(core::AppState& state, const QStringList& args) {
    const ParseResult parsed = Parse(TitrateSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    const ParsedArgs& a = *parsed.Args;
    graph::TitrationRequest request;
    // Exactly one of --va and --vb must be given; both or neither give the same usage error.
    request.AcidTitrated = a.Has("--va");
    if (request.AcidTitrated == a.Has("--vb"))
        return UsageError(TitrateSpec(), "give one of --va and --vb");
    request.Acid = a.Text("--acid");
    request.Base = a.Text("--base");
    // Dereferencing is sound because --ca and --cb are required.
    request.AcidConc = *a.Number("--ca");
    request.BaseConc = *a.Number("--cb");
    // The volume comes from whichever of --va and --vb was given.
    request.Volume = *a.Number(request.AcidTitrated ? "--va" : "--vb");
    // Without --xmax or --temperature the request's own defaults stay.
    request.MaxVolume = a.Number("--xmax").value_or(request.MaxVolume);
    request.Temperature = a.Number("--temperature").value_or(request.Temperature);
    // --points stays empty when absent, leaving the count to the report.
    request.Points = a.Number("--points");
    request.IonicStrength = a.Has("--ionic");
    request.Curve = a.Has("--curve");
    return graph::ReportTitration(state, request);
}

}  // namespace velora::cli
