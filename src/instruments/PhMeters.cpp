// pH, ion and conductivity meters: a number with its unit, most often a temperature beside it.

#include <string_view>

#include "acquisition/DecoderTable.h"
#include "core/AppState.h"
#include "core/MessageDialog.h"
#include "core/Sinks.h"
#include "instruments/DecoderFunctions.h"
#include "instruments/DecoderParts.h"
#include "instruments/StartStepRows.h"

namespace velora::instruments::decoders {

using namespace acquisition;

namespace {

// The unit of a pH meter's text: "pH", or "mV" when it holds that and no "pH". Returns the
// unit's position, or -1 for neither.
qsizetype PhUnit(const QByteArray& t, Decoded& out, const char* mvName) {
    // A text that holds both units is named pH. The returned position lets the caller cut the
    // number off in front of the unit.
    if (const qsizetype ph = t.indexOf("pH"); ph >= 0) {
        out.YName = QStringLiteral("pH");
        return ph;
    }
    if (const qsizetype mv = t.indexOf("mV"); mv >= 0) {
        out.YName = QString::fromLatin1(mvName);
        return mv;
    }
    // With neither unit the name still defaults to pH, but -1 tells the caller there is nothing to
    // cut.
    out.YName = QStringLiteral("pH");
    return -1;
}

}  // namespace

void PhMeterText(int, const DecodeInput& in, Decoded& out) {
    // Only replies starting with "{O" are read.
    if (!in.Reply.startsWith("{O")) {
        out.Text = ErrorWord;
        return;
    }
    QByteArray t = in.Reply.toByteArray();
    // Only the first '*' is turned into a space.
    if (const qsizetype star = t.indexOf('*'); star >= 0)
        t[star] = ' ';
    // Everything up to and including the first space is dropped. With no space, indexOf gives -1
    // and remove(0, 0) leaves the text whole.
    t.remove(0, t.indexOf(' ') + 1);
    t = TrimLeadingSpaces(t);
    const qsizetype unit = PhUnit(t, out, "U/mV");
    if (unit < 0) {
        out.Text = FieldText(t);
        return;
    }
    out.Text = FieldText(t.left(unit));
    if (t.mid(unit, 2) == "pH") {
        // The temperature is the trimmed text after "pH" with its last two bytes chopped. For
        // example "7.01 pH 22.3 C" leaves "22.3". If ReadField gives nothing, 25.0 is used.
        QByteArray temp = t.mid(unit + 2).trimmed();
        temp.chop(2);
        out.Second = ReadField(temp).value_or(25.0);
    }
}

void PhMeterTexts(int number, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    // Meters 41, 42 and 45 each strip their own header before the shared unit search below. Every
    // other number takes the concentration or mV branch and returns from inside it.
    if (number == 41) {
        if (const qsizetype m = t.indexOf("Method"); m >= 0)
            t.remove(0, m + 6);
        if (const qsizetype d = t.indexOf("  "); d >= 0)
            t.remove(0, d + 2);
        t = TrimLeadingSpaces(t);
    } else if (number == 42) {
        t = TrimLeadingSpaces(DeleteLeading(t, 2));
        if (t.size() > 4)
            t.remove(0, 4);
    } else if (number == 45) {
        t = DeleteLeading(t, 2);
        // The first 80 bytes are removed only when more than 80 are present. A shorter text is
        // kept.
        if (t.size() > 80)
            t.remove(0, 80);
        t = TrimLeadingSpaces(t);
    } else {
        t = TrimLeadingSpaces(DeleteLeading(t, 2));
        if (t.isEmpty()) {
            out.Text = ErrorWord;
            return;
        }
        const bool mv = t.contains("mV");
        out.YName = mv ? QStringLiteral("mV") : QStringLiteral("Konc.");
        // The number field is 9 bytes wide for mV and 12 bytes wide for a concentration.
        out.Text = FieldText(t.left(mv ? 9 : 12));
        QByteArray rest = DeleteLeading(t, 4);
        const qsizetype c = rest.lastIndexOf('C');
        // The text is cut only at a 'C' among its last three bytes, so a 'C' further in does not
        // cut it. The temperature is then read from the last six bytes.
        if (c >= 0 && c >= rest.size() - 3)
            rest.truncate(c);
        out.Second = ReadField(rest.right(6));
        return;
    }
    if (t.isEmpty()) {
        out.Text = ErrorWord;
        return;
    }
    const qsizetype unit = PhUnit(t, out, "U/mV");
    out.Text = FieldText(unit < 0 ? t : t.left(unit));
    if (unit < 0)
        return;
    // Skips the two letters of "pH" or "mV".
    const QByteArray after = t.mid(unit + 2);
    QByteArray temp;
    // The temperature is cut differently per meter: 41 drops a final byte; 42 takes up to five
    // bytes before the degree sign; the others take the text up to 'C', which also becomes the
    // caption.
    if (number == 41) {
        temp = after.trimmed();
        temp.chop(1);
    } else if (number == 42) {
        const qsizetype deg = after.indexOf(kDegree);
        temp = deg < 0 ? QByteArray() : after.left(deg).right(5);
    } else {
        const qsizetype c = after.indexOf('C');
        temp = c < 0 ? after : after.left(c);
        out.Caption = NameText(temp);
    }
    out.Second = ReadField(temp);
}

void Ph240Texts(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = DeleteLeading(in.Reply, 3);
    // Two trailing bytes are chopped only when more than two remain.
    if (t.size() > 2)
        t.chop(2);
    out.Text = FieldText(t);
}

void Conductivity(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    // The first colon is required. The temperature is read before the degree sign, and the reading
    // follows the second colon.
    const qsizetype colon = t.indexOf(':');
    if (colon < 0) {
        out.Text = ErrorWord;
        return;
    }
    t.remove(0, colon + 1);
    if (const qsizetype deg = t.indexOf(kDegree); deg >= 0)
        out.Second = ReadField(t.left(deg));
    // If there is no second colon, indexOf gives -1 and nothing is removed.
    t.remove(0, t.indexOf(':') + 1);
    qsizetype unit = t.indexOf(kOhm);
    if (unit < 0)
        unit = t.indexOf("S/");
    // Below 1 covers both a missing unit and a unit at position 0, which has no byte before it to
    // read as a prefix.
    if (unit < 1) {
        out.Text = ErrorWord;
        return;
    }
    const char p = t[unit - 1];
    qsizetype end = unit - 1;
    // A digit directly before the unit is part of the number, so end moves up to keep it. A prefix
    // letter or a space is left out of the number.
    if (p >= '0' && p <= '9') {
        end = unit;
    } else if (p == 'p') {
        out.PrefixScale = 1e-12;
    } else if (p == 'G') {
        out.PrefixScale = 1e9;
    } else if (p == kMicro) {
        out.PrefixScale = 1e-6;
    } else if (p != ' ') {
        out.PrefixScale = PrefixScaleOf(p);
        // Any other letter before the unit is a garbled prefix.
        if (out.PrefixScale == 1.0) {
            out.Text = ErrorWord;
            return;
        }
    }
    // For example "pS/cm" gets 1e-12 from its prefix, and the "S/" step then multiplies that by
    // 1e6 to give 1e-6.
    out.Text = FieldText(t.left(end));
    // A conductivity goes onto the meter's axis, "uS/cm".
    if (t.mid(unit, 2) == "S/")
        out.PrefixScale *= 1e6;
}

void JenwayPh(int, const DecodeInput& in, Decoded& out) {
    const bool model3320 = in.Menus.JenwayModel == 3320;
    // Model 3320 needs more than 29 bytes and the others more than 21. A shorter reply sets the
    // temperature to 0 as well as giving the error text.
    if (in.Reply.size() <= (model3320 ? 29 : 21)) {
        out.Text = ErrorWord;
        out.Second = 0.0;
        return;
    }
    const QByteArray t = DeleteLeading(in.Reply, 3);
    const bool mv = t.contains("mV");
    out.YName = mv ? QStringLiteral("mV") : QStringLiteral("pH");
    if (!model3320) {
        // Models other than 3320 use fixed positions instead of searching for the unit.
        out.Second = ReadField(Mid1(t, 11, 7));
        out.Text = FieldText(t.left(8));
        return;
    }
    qsizetype unit = t.indexOf(mv ? "mV" : "pH");
    // Without the unit, the position is the end of the text: the temperature part is empty and the
    // whole text is tried as the number.
    if (unit < 0)
        unit = t.size();
    const QByteArray after = t.mid(unit + 2);
    const qsizetype c = after.indexOf('C');
    static constexpr std::string_view kCelsius[] = {"C", "\370C", ""};  // \370: the degree sign
    // left(c + 1) keeps the 'C', so NumberAndUnit can match it against kCelsius.
    const auto temp = NumberAndUnit(c < 0 ? after : after.left(c + 1), kCelsius);
    out.Second = temp ? ReadStrictNumber(*temp) : std::nullopt;
    out.Text = NumberAndUnit(t.left(unit), kNoUnit).value_or(QByteArray(ErrorWord));
}

void TabField(int, const DecodeInput& in, Decoded& out) {
    // The text between the first and second tab, or up to the end when there is only one tab. For
    // example "A\t7.00\tpH" gives "7.00".
    const qsizetype first = in.Reply.indexOf('\t');
    if (first < 0) {
        out.Text = ErrorWord;
        return;
    }
    const qsizetype second = in.Reply.indexOf('\t', first + 1);
    const qsizetype end = second < 0 ? in.Reply.size() : second;
    out.Text = FieldText(in.Reply.sliced(first + 1, end - first - 1));
}

void ConsortC831(int, const DecodeInput& in, Decoded& out) {
    const QList<QByteArray> f = Fields(in.Reply, '\t');
    const QByteArray value = SimulatedField(in, f, 2);
    out.Text = FieldText(value);
    // A conductivity is read in micro-siemens per cm, whichever of the meter's units it came in.
    const QByteArray unit = FieldAt(f, 3);
    // S/cm is scaled by 1e6 and mS/cm by 1e3, so both end up in the same unit. Any other unit, and
    // simulation, keeps 1.0.
    out.PrefixScale = in.Simulation ? 1.0 : unit == "S/cm" ? 1e6 : unit == "mS/cm" ? 1e3 : 1.0;
    const QByteArray second = SimulatedField(in, f, 4);
    out.Second = ReadField(second);
    // The memo gets the reading and the trimmed temperature field.
    out.MemoLines = {QString::fromLatin1(out.Text), QString::fromLatin1(second.trimmed())};
}

void CommaMeters(int number, const DecodeInput& in, Decoded& out) {
    if (!in.Simulation) {
        const QByteArrayView r = in.Reply;
        // A real reply must be over 11 bytes long, start with a comma and end with 'C'. Meter 116
        // also marks the temperature as -1 when the reply fails this check.
        if (r.size() <= 11 || !r.startsWith(',') || !r.endsWith('C')) {
            out.Text = ErrorWord;
            if (number == 116)
                out.Second = -1.0;
            return;
        }
    }
    // The leading comma is dropped before splitting, so field 1 holds the reading.
    const QList<QByteArray> f = Fields(in.Reply.size() > 0 ? in.Reply.sliced(1) : in.Reply);
    out.Text = SimulatedField(in, f, 1);
    if (!in.Simulation)
        out.YName = QString::fromLatin1(FieldAt(f, 2));
    out.Second = FieldValue(in, f, 3);
}

}  // namespace velora::instruments::decoders

namespace velora::instruments::start {

namespace {

constexpr int kConsortC831 = 123;
constexpr int kPhm92 = 11;
constexpr int kJenway = 70;
constexpr int kTes1380 = 110;
constexpr int kMp230 = 115;

}  // namespace

void ConsortP601(StartStepContext& c) {
    // With no reply the start settings are left as they were. A reply containing "pH" selects
    // frame 1; any other selects mV and frame 3.
    const auto reply = c.Query("8");
    if (!reply)
        return;
    const bool ph = reply->contains("pH");
    c.SetYName(ph ? QStringLiteral("pH") : QStringLiteral("mV"));
    c.Frame(ph ? 1 : 3);
}

void PhReading(StartStepContext& c) {
    const int n = c.Number();
    std::optional<QByteArray> reply;
    // Each meter gets one reading in its own way. Number 115 is not queried: the input is flushed
    // and the meter's next own sending is awaited.
    switch (n) {
        case kJenway:
            reply = c.Query("D");
            break;
        case kTes1380:
            reply = c.Query(" ");
            break;
        case kConsortC831:
            reply = c.Query("8");
            break;
        case kMp230:
            c.Flush();
            reply = c.Receive();
            break;
        default:  // 11, 41, 42, 45, 46: one reading with the query command
            c.Flush();
            reply = c.QueryWithQueryCommand();
            break;
    }
    if (!reply)
        return;
    // For 115 the reply is parsed first, and an "error" text shows a warning and ends the start
    // step before Decode.
    if (n == kMp230) {
        const acquisition::ParsedReading parsed =
            acquisition::ParseReading(n, {*reply, c.Menus, false});
        if (parsed.Decoding.Text == "error") {
            core::MessageDialog(c.State, QStringLiteral("MP230 sender ikke!"), core::KindWarning,
                                core::BtnOK);
            return;
        }
    }
    // Decode sets the Y name, and every frame choice below depends on whether that name is pH.
    if (!c.Decode(reply))
        return;
    const bool ph = c.YName() == QStringLiteral("pH");
    switch (n) {
        case kPhm92:
            c.Frame(ph ? 1 : 3);
            c.YDecimals(ph ? 2 : 0);
            c.HeadingAfterY(QStringLiteral("t/°C"));
            break;
        case kJenway:
            c.HeadingAfterY(QStringLiteral("t/°C"));
            c.Frame(ph ? 1 : 3);
            c.YDecimals(ph ? 2 : 0);
            break;
        case kTes1380:
            if (reply->size() >= 7) {
                // For 110, bit 2 of the seventh byte selects Celsius or Fahrenheit. A shorter
                // reply leaves this heading unset.
                c.HeadingAfterY((reply->at(6) & 0x04) != 0 ? QStringLiteral("t/°C")
                                                           : QStringLiteral("t/°F"));
            }
            c.Frame(ph ? 1 : 3);
            c.YDecimals(ph ? 3 : 1);
            break;
        case kMp230:
            c.Frame(ph ? 1 : 3);
            c.YDecimals(ph ? 3 : 1);
            HeadingOfSecond(c, n, *reply);
            break;
        case kConsortC831:
            if (ph) {
                c.Frame(1);
                c.YDecimals(2);
            } else if (c.YName() == QStringLiteral("S/cm")) {
                c.SetYName(QStringLiteral("uS/cm"));
                c.Frame(4);
            } else if (c.YName() == QStringLiteral("mV")) {
                c.Frame(3);
            }
            HeadingOfSecond(c, n, *reply);
            break;
        default:
            c.Frame(ph ? 1 : 3);
            break;
    }
}

}  // namespace velora::instruments::start
