/*
 * Parses the decode verb's words and prepares the state as for a measurement, with the
 * instrument's reading defaults. It decodes one reply with ParseReading and prints value, unit and
 * second as text lines. Every usage problem returns exit code 2, with a message that names the
 * problem followed by the usage text.
 */
#include "acquisition/DecodeVerb.h"

#include <QRegularExpression>
#include <optional>

#include "acquisition/ApparatusCatalogue.h"
#include "acquisition/ApparatusNumbers.h"
#include "acquisition/DecodeText.h"
#include "acquisition/DecoderTable.h"
#include "acquisition/ReadingDefaults.h"
#include "core/AppState.h"
#include "core/IntegerText.h"

namespace velora::acquisition {

namespace {

constexpr char kDecodeUsage[] =
    "usage: velora-cli decode --apparatus N (--hex \"17 27 3D ...\" | --text \"...\") "
    "[--mode K] [--channel K]\n";

expr::VerbOutput DecodeUsage(const std::string& problem) {
    return {2, std::string(), "velora-cli decode: " + problem + "\n" + kDecodeUsage};
}

// Each space-separated word must be exactly two hex digits, so "1727" or "G1" rejects the whole
// text. An empty text gives an empty reply rather than a failure.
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

// A failed or absent value prints as "nan".
std::string NumberOrNan(std::optional<double> v) {
    return v ? Shortest(*v).toStdString() : std::string("nan");
}

}  // namespace

expr::VerbOutput RunDecodeVerb(core::AppState& state, const QStringList& args, Unescaper unescape) {
    std::optional<long long> number;
    std::optional<QByteArray> reply;
    InstrumentMenuValues menus;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& word = args[i];
        static const QStringList kWords = {QStringLiteral("--apparatus"), QStringLiteral("--hex"),
                                           QStringLiteral("--text"), QStringLiteral("--mode"),
                                           QStringLiteral("--channel")};
        // Words come in option and value pairs. An unknown word, or an option with no word after
        // it, ends parsing at once with the usage message.
        if (!kWords.contains(word))
            return DecodeUsage("unexpected '" + word.toStdString() + "'");
        if (i + 1 >= args.size())
            return DecodeUsage(word.toStdString() + " needs a value");
        const QString& value = args[++i];
        if (word == QStringLiteral("--apparatus")) {
            number = core::ParseInteger(value);
            if (!number || *number < 1 || *number > apparatus::Highest)
                return DecodeUsage("--apparatus needs a catalogue number from 1 to 198");
        } else if (word == QStringLiteral("--hex") || word == QStringLiteral("--text")) {
            // A second reply option is refused even when one came as --hex and the other as
            // --text.
            if (reply)
                return DecodeUsage("give one reply, with --hex or --text");
            // Only FromHex can give nullopt here, so the message names --hex.
            reply = word == QStringLiteral("--hex") ? FromHex(value) : unescape(value.toLatin1());
            if (!reply)
                return DecodeUsage("--hex needs bytes as two hex digits each, separated by spaces");
        } else {
            const std::optional<long long> k = core::ParseInteger(value);
            if (!k || *k < 0 || *k > 65535)
                return DecodeUsage(word.toStdString() + " needs a number from 0 to 65535");
            (word == QStringLiteral("--mode") ? menus.Mode : menus.Channel) = static_cast<int>(*k);
            // Input and Quantity follow Channel after every --mode or --channel. So --channel 2
            // also sets input and quantity 2, and --mode alone sets them to Channel's default of
            // 1.
            menus.Input = menus.Channel;
            menus.Quantity = menus.Channel;
        }
    }
    if (!number)
        return DecodeUsage("--apparatus is missing");
    if (!reply)
        return DecodeUsage("--hex or --text is missing");
    const int n = static_cast<int>(*number);
    // The list line passed is " 1: " plus the first of the catalogue names separated by " / ", as
    // a one-line list would show it.
    const QString names = QString::fromStdString(NamesOfNumber(n));
    ApplyReadingDefaults(state, n,
                         QStringLiteral(" 1: ") + names.section(QStringLiteral(" / "), 0, 0));
    const ParsedReading p = ParseReading(n, {*reply, menus, false});
    const Decoded& d = p.Decoding;
    // The decoder's y name is stored only for a reading that did not fail. Otherwise the unit line
    // prints the YName already in the store.
    if (!p.Failed && d.YName)
        state.Store.YName = *d.YName;
    expr::VerbOutput out;
    // The value is scaled by the decoder's prefix scale: 1.5 with a scale of 1000 prints 1500. A
    // failed reading still prints all three lines, with "nan" for both numbers.
    out.Out =
        "value: " + NumberOrNan(p.Failed ? std::nullopt : std::optional(p.Value * d.PrefixScale)) +
        "\nunit: " + state.Store.YName.toStdString() +
        "\nsecond: " + NumberOrNan(p.Failed ? std::nullopt : d.Second) + "\n";
    out.ExitCode = p.Failed ? 1 : 0;
    return out;
}

}  // namespace velora::acquisition
