// What the connection probe makes of each instrument's reply: per-instrument rewrites before the
// reply is compared, the reading a continuous sender shows, and the firmware version.

#include "instruments/ProbeReplies.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "acquisition/ApparatusNumbers.h"
#include "acquisition/DecoderTable.h"
#include "acquisition/ReplyNormalising.h"
#include "acquisition/TableValues.h"
#include "core/AppState.h"
#include "core/Sinks.h"
#include "core/text/Windows1252.h"

namespace velora::acquisition {

namespace {

// Groups of instrument numbers. NormaliseReply tests membership with In() to choose how a reply is
// rewritten.
constexpr int kDecodedMultimeters[] = {22, 25, 26, 75};
constexpr int kSoundLevelMeters[] = {56, 76};
constexpr int kTesMeters[] = {107, 108, 109, 110};
// kFrameNames and kFrameNameStart are parallel arrays: the i-th number drops leading bytes up to
// the i-th letter, so 72 cuts at 'E'. Reordering one without the other breaks the match.
constexpr int kFrameNames[] = {49, 55, 51, 72, 81, 87, 95};
constexpr char kFrameNameStart[] = {'P', 'P', 'R', 'E', 'F', 'C', 'D'};
// These are the same numbers as kFrameNames in another order. Only membership is used, so the
// order does not matter.
constexpr int kHashVersions[] = {49, 51, 55, 72, 81, 87, 95};

// Deletes leading bytes until the first is c, keeping at least one byte.
void DropUntil(QByteArray& text, char c) {
    // The loop stops one byte short of the end. If c is absent, only the last byte remains, so
    // "xyz" with 'C' gives "z". An empty text stays empty.
    qsizetype cut = 0;
    while (cut < text.size() - 1 && text[cut] != c)
        ++cut;
    text.remove(0, cut);
}

// The part of a name after the slash ("U/V" -> "V"), as the file's bytes.
QByteArray UnitOf(const QString& name) {
    // A name without a slash gives empty bytes.
    const qsizetype slash = name.indexOf(u'/');
    return core::text::EncodeWindows1252(slash < 0 ? QString() : name.mid(slash + 1));
}

bool SimulationOn(const core::AppState& state) {
    return state.Shell.SimulationOn != 0;
}

// A decimal number at the start of text (point as separator), or none.
std::optional<double> LeadingNumber(QByteArrayView text) {
    // The fixed format accepts no exponent, and from_chars skips no whitespace. "12.5 mV" gives
    // 12.5, while " 3.1" and "mV" give none.
    double v = 0.0;
    const auto r =
        std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr == text.data())
        return std::nullopt;
    return v;
}

}  // namespace

namespace {

// The reading and the prefix character of its unit (' ' for none).
std::pair<QByteArray, char> DecodeWithPrefix(core::AppState& state, int number,
                                             const QByteArray& reply) {
    // No reference intensity is measured before connecting: the probe shows the count itself.
    if (number == 131)
        return {reply.size() == 5 && ReadStrictNumber(reply) ? reply : QByteArray("error"), ' '};
    // Default menu values are used here, not the user's settings. Simulation comes from the shell
    // state.
    const InstrumentMenuValues menus;
    const Decoded d = DecodeReply(number, {reply, menus, SimulationOn(state)});
    // The quantity the reading names is shown with it; a reply that did not decode names none.
    if (d.YName && ReadStrictNumber(d.Text))
        state.Store.YName = *d.YName;
    // The text and prefix are returned even when the reading did not decode, for example as
    // "error".
    return {d.Text, d.UnitPrefix};
}

}  // namespace

QByteArray DecodeForProbe(core::AppState& state, int number, const QByteArray& reply) {
    return DecodeWithPrefix(state, number, reply).first;
}

QByteArray NormaliseReply(core::AppState& state, int number, QByteArray reply,
                          core::IMemoSink& memo) {
    // yName is a reference to the store, so it already holds any name that DecodeWithPrefix wrote
    // earlier in this call.
    const QString& yName = state.Store.YName;
    if (In(kDecodedMultimeters, number)) {
        // The multimeters show their reading with its unit, as "12.5 mV".
        const auto [value, prefix] = DecodeWithPrefix(state, number, reply);
        // For example a reading "12.5" with prefix 'm' and the name "U/V" gives "12.5mV". The name
        // is read after decoding, so it is the decoded quantity.
        const QByteArray unitPrefix = prefix == ' ' ? QByteArray() : QByteArray(1, prefix);
        return value + unitPrefix + UnitOf(state.Store.YName);
    }
    if (In(kSoundLevelMeters, number)) {
        const QByteArray value =
            SimulationOn(state) ? QByteArray("0 ") : DecodeForProbe(state, number, reply);
        return value + UnitOf(yName);
    }
    if (In(kTesMeters, number)) {
        // Only 109 shows "0 " under simulation. The other TES numbers always decode.
        const QByteArray value = number == 109 && SimulationOn(state)
                                     ? QByteArray("0 ")
                                     : DecodeForProbe(state, number, reply);
        return value + ' ' + core::text::EncodeWindows1252(yName);
    }
    if (In(kFrameNames, number)) {
        // The reply is cleaned first. A cleaned reply under six bytes is returned without cutting.
        reply = CleanReply(reply);
        if (reply.size() >= 6) {
            const auto at = std::find(std::begin(kFrameNames), std::end(kFrameNames), number);
            DropUntil(reply, kFrameNameStart[at - std::begin(kFrameNames)]);
        }
        return reply;
    }
    switch (number) {
        case apparatus::Lambda2:
            if (reply.contains(QByteArray("\x7f"
                                          "502")))
                return "Lambda2";
            return reply;
        case apparatus::ShimadzuUV1201:
            // A reply whose first byte is Ack, 0x11 or 0x15 gets the same Ack-led text.
            if (!reply.isEmpty() && (reply[0] == Ack || reply[0] == '\x11' || reply[0] == '\x15'))
                return QByteArray(1, Ack) + "spektrofotometer";
            return reply;
        case apparatus::ShinkoVibra:
        case apparatus::KernEW:
            // Ack is removed only at the very start.
            if (reply.startsWith(Ack))
                reply.remove(0, 1);
            return (number == apparatus::ShinkoVibra ? "Shinko: " : "Kern EW: ") + reply;
        case 54:
        case 104:
            // "REV" is dropped only when more bytes follow it.
            if (reply.size() > 3 && reply.startsWith("REV"))
                reply.remove(0, 3);
            return reply;
        case apparatus::Datalogger755:
            if (reply == QByteArray("\x02\x05\x06\xf0\x03", 5))
                return "Skolelog 755";
            return reply;
        case apparatus::HamegHM407:
        case apparatus::HamegHM1507:
            // Line ends become spaces only in replies of six or more bytes.
            if (reply.size() >= 6)
                reply.replace('\n', ' ').replace('\r', ' ');
            return reply;
        case apparatus::Cecil1000:
        case apparatus::Cecil2000:
            if (reply.size() >= 6) {
                // The text is cut to start at the first 'C', then only the first Etx is removed.
                DropUntil(reply, 'C');
                if (const qsizetype etx = reply.indexOf(Etx); etx >= 0)
                    reply.remove(etx, 1);
            }
            return reply;
        case 88: {
            // The unit is °C only for the exact name "t/°C"; any other name gets °F.
            const bool celsius = yName == QStringLiteral("t/°C");
            return DecodeForProbe(state, number, reply) +
                   core::text::EncodeWindows1252(celsius ? QStringLiteral("°C")
                                                         : QStringLiteral("°F"));
        }
        case 90:
        case 121: {
            // The reply keeps everything up to and including the first CR. A CR at position 0 or 1
            // leaves the whole reply.
            const qsizetype cr = reply.indexOf('\r');
            if (cr > 1)
                reply.truncate(cr + 1);
            return reply;
        }
        case apparatus::HitachiU1100:
            if (reply == "? " || reply == "@ ")
                return reply + "Hitachi U-1000/U-1100";
            return reply;
        case apparatus::ADP220:
            // The status word is accepted at offset 11 or 12. The whole reply goes to the memo
            // before the fixed name is returned, and no other case writes to memo.
            if (reply.size() >= 24 && (reply.mid(11, 2) == "Ok" || reply.mid(11, 2) == "Un" ||
                                       reply.mid(12, 2) == "Ok" || reply.mid(12, 2) == "Un")) {
                memo.Append(core::text::DecodeWindows1252(reply));
                return "ADP220 Polarimeter";
            }
            return reply;
        case apparatus::ConsortC831:
            // The meter's whole text names its unit; the decoded reading would not.
            if (reply.size() >= 21 &&
                (reply.contains("pH") || reply.contains("mV") || reply.contains("S/cm")))
                return "Consort C831";
            return reply;
        case apparatus::Turbidity: {
            const QByteArray decoded = DecodeForProbe(state, number, reply);
            // An "error" text is returned without the label.
            if (decoded == "error")
                return decoded;
            return "Turbiditet, t/" + core::text::EncodeWindows1252(QStringLiteral("°C")) + ": " +
                   decoded;
        }
        default:
            return reply;
    }
}

// The version text is found one of three ways, chosen by the instrument number, and then read as a
// leading number.
std::optional<double> ProbeVersionOf(int number, QByteArrayView reply) {
    QByteArrayView text;
    // Replies of five bytes or fewer give none. Otherwise the text runs from the first '#' to the
    // next one, or from the start without a '#'. For example "AB#1.23#x" gives 1.23.
    if (In(kHashVersions, number)) {
        if (reply.size() <= 5)
            return std::nullopt;
        const qsizetype hash = reply.indexOf('#');
        const QByteArrayView from = hash < 0 ? reply : reply.sliced(hash + 1);
        const qsizetype end = from.indexOf('#');
        text = end < 0 ? from : from.first(end);
    } else if (number == apparatus::BellTeslameter) {
        // The version runs from after the first 'R' up to ';' or the end.
        const qsizetype r = reply.indexOf('R');
        if (r < 0)
            return std::nullopt;
        const QByteArrayView from = reply.sliced(r + 1);
        const qsizetype end = from.indexOf(';');
        text = end < 0 ? from : from.first(end);
    } else {
        // The marks are tried in order and the first found wins. Each skip also passes one
        // character after the mark, so "Version 2.10 x" starts at 8 and reads "2.10".
        static constexpr std::pair<const char*, qsizetype> kMarks[] = {
            {"version", 8}, {"Version", 8}, {"Ver.", 5}};
        qsizetype start = -1;
        for (const auto& [mark, skip] : kMarks) {
            const qsizetype at = reply.indexOf(QByteArrayView(mark));
            if (at >= 0) {
                start = at + skip;
                break;
            }
        }
        if (start < 0)
            return std::nullopt;
        // The min keeps a mark at the very end of the reply from slicing past it.
        const QByteArrayView from = reply.sliced(std::min(start, reply.size()));
        const qsizetype end = from.indexOf(' ');
        text = end < 0 ? from : from.first(end);
    }
    // Leading spaces or letters left in the text give none, because LeadingNumber skips nothing.
    return LeadingNumber(text);
}

}  // namespace velora::acquisition
