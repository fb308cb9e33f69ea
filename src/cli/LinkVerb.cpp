/*
 * Builds an instruments::LinkRequest for the link verb from --port, --apparatus, --send and
 * --fetch and passes it to ExchangeWithLabLink. Port and apparatus are required. The spec's
 * Accepts checks refuse any apparatus number that IsLabLinkNumber rejects and any command list
 * that CommandListCount counts as zero, so the run only sees values those checks passed.
 */
#include "cli/LinkVerb.h"

#include "cli/ArgumentParser.h"
#include "cli/RunOptions.h"
#include "core/IntegerText.h"
#include "instruments/LabLinkExchange.h"

namespace velora::cli {

namespace {

// One message for both required options, so a missing --port and a missing --apparatus report the
// same line.
constexpr char kNeeded[] = "--port and --apparatus are needed";

}  // namespace

const VerbSpec& LinkSpec() {
    static const VerbSpec spec{
        .Name = "link",
        .Summary =
            "Connects a calculator-based lab, sends it a command list and fetches its "
            "data list (sent:, count:, value: lines).",
        .Options = {PortOption(true, kNeeded),
                    {.Name = "--apparatus",
                     .Kind = ValueKind::Integer,
                     .ValueName = "93|94|102|103",
                     .Help = "the interface's catalogue number",
                     .Required = true,
                     .Problem = "--apparatus needs 93, 94, 102 or 103",
                     .Missing = kNeeded,
                     .Accepts =
                         [](const QString& v) {
                             // Text that is not an integer fails here, just as a number outside
                             // the lab interfaces does.
                             const auto n = core::ParseInteger(v);
                             return n && instruments::IsLabLinkNumber(*n);
                         }},
                    {.Name = "--send",
                     .Kind = ValueKind::Text,
                     .ValueName = "\"a,b,c\"",
                     .Help = "send the command list, one to ten numbers",
                     .Problem = "--send needs one to ten numbers with '.' separated by ','",
                     .Accepts =
                         [](const QString& v) {
                             // A count of zero means the command list is refused.
                             return instruments::CommandListCount(v.toLatin1()) != 0;
                         }},
                    {.Name = "--fetch", .Help = "fetch the data list"}},
    };
    return spec;
}

expr::VerbOutput RunLinkVerb(core::AppState& state, const QStringList& args) {
    const ParseResult parsed = Parse(LinkSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    const ParsedArgs& a = *parsed.Args;
    instruments::LinkRequest request;
    request.Port = acquisition::ParsePort(a.Text("--port"));
    request.Number = static_cast<int>(*a.Integer("--apparatus"));
    // Send stays empty unless --send was given, so the check below can tell a command list from
    // its absence.
    if (a.Has("--send"))
        request.Send = a.Text("--send").toLatin1();
    request.Fetch = a.Has("--fetch");
    // With neither option there would be no exchange, so this is a usage error.
    if (!request.Send && !request.Fetch)
        return UsageError(LinkSpec(), "--send, --fetch or both are needed");
    return instruments::ExchangeWithLabLink(state, request);
}

}  // namespace velora::cli
