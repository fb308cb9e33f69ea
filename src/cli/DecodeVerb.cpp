/*
 * Runs the decode verb. It parses the words with DecodeSpec, turns the one reply given by --hex or
 * --text into bytes, and builds the instrument's menu values from --mode and --channel. Both then
 * go to acquisition::ParseReading for the apparatus number. The reading defaults for that
 * apparatus are applied to the shared state first, so the unit printed is the store's Y name. The
 * decoder's own name replaces it only when decoding succeeds. The output is three lines, with nan
 * wherever there is no value.
 */
#include "cli/DecodeVerb.h"

#include <QRegularExpression>
#include <optional>

#include "acquisition/DecoderTable.h"
#include "acquisition/ReadingDefaults.h"
#include "cli/ArgumentParser.h"
#include "cli/RunOptions.h"
#include "core/AppState.h"
#include "instruments/DecodeText.h"
#include "instruments/InstrumentTable.h"

namespace velora::cli {

namespace {

// Accepts only words of exactly two hex digits separated by spaces, so "17 27 3D" gives three
// bytes. A single word such as "1" or "ZZ" makes the whole reply nullopt, which the caller reports
// as a --hex usage error. A blank text gives an empty array, not nullopt.
std::optional<QByteArray> FromHex(const QString& text) {
    static const QRegularExpression kByte(QStringLiteral("^[0-9A-Fa-f]{2}$"));
    QByteArray out;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!kByte.match(word).hasMatch())
            return std::nullopt;
        out.append(QByteArray::fromHex(word.toLatin1()));
    }
    return out;
}

// Missing values print as the literal nan, so the value: and second: lines keep their shape when
// decoding fails.
std::string NumberOrNan(std::optional<double> v) {
    return v ? instruments::decoders::Shortest(*v).toStdString() : std::string("nan");
}

}  // namespace

const VerbSpec& DecodeSpec() {
    static const VerbSpec spec{
        .Name = "decode",
        .Summary =
            "Decodes one reply as the instrument's measurement reads it and prints value:, "
            "unit: and second:.",
        .Options = {ApparatusOption("--apparatus is missing"),
                    {.Name = "--hex",
                     .Kind = ValueKind::Text,
                     .ValueName = "\"17 27 3D ...\"",
                     .Help = "the reply as bytes, two hex digits each (or --text)"},
                    {.Name = "--text",
                     .Kind = ValueKind::Text,
                     .ValueName = "\"...\"",
                     .Help =
                         "the reply as text with the simulator's escapes (\\r, \\x02; or --hex)"},
                    {.Name = "--mode",
                     .Kind = ValueKind::Integer,
                     .ValueName = "K",
                     .Help = "the instrument's mode menu entry",
                     .Min = 0,
                     .Max = 65535,
                     .Problem = "--mode needs a number from 0 to 65535"},
                    {.Name = "--channel",
                     .Kind = ValueKind::Integer,
                     .ValueName = "K",
                     .Help = "the instrument's channel (input, quantity) menu entry",
                     .Min = 0,
                     .Max = 65535,
                     .Problem = "--channel needs a number from 0 to 65535"}},
    };
    return spec;
}

expr::VerbOutput RunDecodeVerb(core::AppState& state, const QStringList& args, Unescaper unescape) {
    const ParseResult parsed = Parse(DecodeSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    const ParsedArgs& a = *parsed.Args;
    const QStringList hex = a.Texts("--hex");
    const QStringList text = a.Texts("--text");
    // Only one reply is allowed in total: two --hex, two --text, or one of each are refused before
    // anything is decoded.
    if (hex.size() + text.size() > 1)
        return UsageError(DecodeSpec(), "give one reply, with --hex or --text");
    // The unescaper's result is always wrapped into a value, so only a failed --hex can produce
    // nullopt here besides giving no reply at all; that is why the next check tests hex alone.
    const std::optional<QByteArray> reply = !hex.isEmpty()    ? FromHex(hex.front())
                                            : !text.isEmpty() ? unescape(text.front().toLatin1())
                                                              : std::optional<QByteArray>();
    if (!hex.isEmpty() && !reply) {
        return UsageError(DecodeSpec(),
                          "--hex needs bytes as two hex digits each, separated by spaces");
    }
    // Reached with no reply only when neither --hex nor --text was given.
    if (!reply)
        return UsageError(DecodeSpec(), "--hex or --text is missing");
    // The menus start from InstrumentMenuValues' defaults, and an absent option keeps its default
    // through value_or.
    acquisition::InstrumentMenuValues menus;
    menus.Mode = static_cast<int>(a.Integer("--mode").value_or(menus.Mode));
    menus.Channel = static_cast<int>(a.Integer("--channel").value_or(menus.Channel));
    // Giving either option copies the channel into Input and Quantity too, so --channel 3 sets
    // Channel, Input and Quantity to 3 (Mode stays at its default unless --mode is also given).
    // With neither option, all four keep their defaults.
    if (a.Has("--mode") || a.Has("--channel")) {
        menus.Input = menus.Channel;
        menus.Quantity = menus.Channel;
    }

    const int n = static_cast<int>(*a.Integer("--apparatus"));
    const QString names = QString::fromStdString(instruments::NamesOf(n));
    // The label is " 1: " followed by the instrument's first name before " / "; names "A / B" give
    // " 1: A".
    acquisition::ApplyReadingDefaults(
        state, n, QStringLiteral(" 1: ") + names.section(QStringLiteral(" / "), 0, 0));
    const acquisition::ParsedReading p = acquisition::ParseReading(n, {*reply, menus, false});
    const acquisition::Decoded& d = p.Decoding;
    // Only a successful decode that names its own unit overwrites the store's Y name, which the
    // unit: line then prints.
    if (!p.Failed && d.YName)
        state.Store.YName = *d.YName;
    expr::VerbOutput out;
    // The decoded value is multiplied by the decoder's prefix factor before it is printed.
    out.Out =
        "value: " + NumberOrNan(p.Failed ? std::nullopt : std::optional(p.Value * d.PrefixScale)) +
        "\nunit: " + state.Store.YName.toStdString() +
        "\nsecond: " + NumberOrNan(p.Failed ? std::nullopt : d.Second) + "\n";
    // Exit 1 marks an undecodable reply; the usage errors returned earlier come from UsageError.
    out.ExitCode = p.Failed ? 1 : 0;
    return out;
}

}  // namespace velora::cli
