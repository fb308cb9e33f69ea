// Decoders of meter texts that carry a unit, a prefix and often a temperature. The numbers are
// read strictly: a letter or a blank among the digits makes the reply unreadable.

#include <string_view>

#include "acquisition/DecodeText.h"
#include "core/text/Windows1252.h"
#include "instruments/DecoderFunctions.h"

namespace velora::acquisition::decoders {

namespace {

// '\xf8' is the same byte as the octal '\370' in JenwayPh's unit table.
constexpr char kDegree = '\xf8';  // the instruments' code page 437
constexpr char kOhm = '\xea';
constexpr char kMicro = '\xe6';

// Drops the first n bytes; an n past the end gives an empty text rather than failing.
QByteArray Leading(QByteArrayView text, qsizetype n) {
    return text.sliced(std::min(n, text.size())).toByteArray();
}

// The meter's numeric field, or "error" when it does not read as a number.
QByteArray FieldText(QByteArrayView field) {
    return NumberField(field).value_or(QByteArray(ErrorWord));
}

// Reply text as a name: the meters send code page 437, whose degree sign is 248.
QString NameText(QByteArrayView bytes) {
    QByteArray t = bytes.toByteArray();
    t.replace(kDegree, '\xb0');
    t.replace(kMicro, '\xb5');
    return core::text::DecodeWindows1252(t);
}

// The unit of a pH meter's text: "pH", or "mV" when it holds that and no "pH". Returns the
// unit's position, or -1 for neither.
qsizetype PhUnit(const QByteArray& t, Decoded& out, const char* mvName) {
    if (const qsizetype ph = t.indexOf("pH"); ph >= 0) {
        out.YName = QStringLiteral("pH");
        return ph;
    }
    if (const qsizetype mv = t.indexOf("mV"); mv >= 0) {
        out.YName = QString::fromLatin1(mvName);
        return mv;
    }
    // With neither unit the name still defaults to pH. The caller then reads the whole text as the
    // number.
    out.YName = QStringLiteral("pH");
    return -1;
}

}  // namespace

// A reply must start with "{O". The first '*' becomes a blank, and everything up to and including
// the first blank is dropped. With no blank at all, indexOf gives -1 and nothing is removed.
void PhMeterText(int, const DecodeInput& in, Decoded& out) {
    if (!in.Reply.startsWith("{O")) {
        out.Text = ErrorWord;
        return;
    }
    QByteArray t = in.Reply.toByteArray();
    if (const qsizetype star = t.indexOf('*'); star >= 0)
        t[star] = ' ';
    t.remove(0, t.indexOf(' ') + 1);
    t = TrimLeadingSpaces(t);
    const qsizetype unit = PhUnit(t, out, "U/mV");
    if (unit < 0) {
        out.Text = FieldText(t);
        return;
    }
    out.Text = FieldText(t.left(unit));
    // Only a pH reading carries a temperature: the text after "pH", trimmed and with its last two
    // characters cut. If that does not read as a number, 25 is used.
    if (t.mid(unit, 2) == "pH") {
        QByteArray temp = t.mid(unit + 2).trimmed();
        temp.chop(2);
        out.Second = ReadField(temp).value_or(25.0);
    }
}

// Numbers 41, 42 and 45 each cut their own header and then share the pH/mV reading below. Any
// other number is a concentration or mV layout, read and returned inside the last branch.
void PhMeterTexts(int number, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    if (number == 41) {
        if (const qsizetype m = t.indexOf("Method"); m >= 0)
            t.remove(0, m + 6);
        if (const qsizetype d = t.indexOf("  "); d >= 0)
            t.remove(0, d + 2);
        t = TrimLeadingSpaces(t);
    } else if (number == 42) {
        // Number 42 drops two bytes, trims, then drops four more characters only when more than
        // four remain.
        t = TrimLeadingSpaces(Leading(t, 2));
        if (t.size() > 4)
            t.remove(0, 4);
    } else if (number == 45) {
        t = Leading(t, 2);
        // Number 45 drops 80 characters only when more remain, so a short reply keeps its text.
        if (t.size() > 80)
            t.remove(0, 80);
        t = TrimLeadingSpaces(t);
    } else {
        t = TrimLeadingSpaces(Leading(t, 2));
        if (t.isEmpty()) {
            out.Text = ErrorWord;
            return;
        }
        const bool mv = t.contains("mV");
        out.YName = mv ? QStringLiteral("mV") : QStringLiteral("Konc.");
        // The value is the first 9 characters for mV or the first 12 otherwise. The temperature is
        // the last six characters after the first four bytes are dropped; a 'C' among the last
        // three characters is cut off first, with everything after it.
        out.Text = FieldText(t.left(mv ? 9 : 12));
        QByteArray rest = Leading(t, 4);
        const qsizetype c = rest.lastIndexOf('C');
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
    const QByteArray after = t.mid(unit + 2);
    QByteArray temp;
    // Number 41 uses the trimmed rest without its last character. Number 42 uses up to five
    // characters before the degree sign, or none without one. Others use the text before the first
    // 'C', also shown as the caption.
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

// The text after the first ':' starts with a temperature ending at the degree sign. The reading
// follows the next ':' and ends at the ohm sign or, failing that, at "S/". The character before
// the unit decides the prefix.
void Conductivity(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    const qsizetype colon = t.indexOf(':');
    if (colon < 0) {
        out.Text = ErrorWord;
        return;
    }
    t.remove(0, colon + 1);
    if (const qsizetype deg = t.indexOf(kDegree); deg >= 0)
        out.Second = ReadField(t.left(deg));
    t.remove(0, t.indexOf(':') + 1);
    qsizetype unit = t.indexOf(kOhm);
    if (unit < 0)
        unit = t.indexOf("S/");
    // A unit at position 0 is rejected too, since no character stands before it.
    if (unit < 1) {
        out.Text = ErrorWord;
        return;
    }
    const char p = t[unit - 1];
    qsizetype end = unit - 1;
    // A digit just before the unit means no prefix, and the number runs up to the unit. Otherwise
    // the prefix character is left out of the number. Example: "12.5mS/cm" has the unit at 5 and
    // prefix 'm', so the number is "12.5".
    if (p >= '0' && p <= '9') {
        end = unit;
    } else if (p == 'p') {
        // The meter's 'p' is read as 1e-9, as its own program did.
        out.PrefixScale = 1e-9;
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
    out.Text = FieldText(t.left(end));
}

void Fluke867(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    // The reply must contain "0\r". When that is its start, the two bytes are dropped, and the
    // rest is split at carriage returns.
    const qsizetype ok = t.indexOf("0\r");
    if (ok < 0) {
        out.Text = ErrorWord;
        out.Failed = true;
        return;
    }
    if (ok == 0)
        t.remove(0, 2);
    const QList<QByteArray> parts = t.split('\r');
    struct Field {
        QByteArray Number;
        QByteArray Unit;
        double Scale = 1.0;
    };
    // Skips control characters and blanks, then splits at the first blank into the number and a
    // blank-free unit. A leading m, u, k or M becomes the scale only when more unit follows, so a
    // bare "m" stays the unit. Example: " 1.234 mV" gives "1.234", milli and "V".
    auto read = [](const QByteArray& raw) {
        Field f;
        qsizetype i = 0;
        while (i < raw.size() && static_cast<std::uint8_t>(raw[i]) <= ' ')
            ++i;
        const QByteArray rest = raw.mid(i);
        const qsizetype space = rest.indexOf(' ');
        f.Number = space < 0 ? rest : rest.left(space);
        f.Unit = space < 0 ? QByteArray() : RemoveSpaces(rest.mid(space));
        // A blank stands in for an empty unit, so Unit[0] below always exists.
        if (f.Unit.isEmpty())
            f.Unit = " ";
        const char p = f.Unit[0];
        if (f.Unit.size() > 1 && (p == 'm' || p == 'u' || p == 'k' || p == 'M')) {
            f.Scale = PrefixScaleOf(p);
            f.Unit.remove(0, 1);
        }
        return f;
    };
    const Field first = read(FieldAt(parts, 1));
    // A digit in the unit is a garbled reply: the number before it is not the whole reading.
    out.Text = first.Number == "." || HoldsDigit(first.Unit) ? QByteArray(ErrorWord) : first.Number;
    out.PrefixScale = first.Scale;
    out.YName = NameText(first.Unit);
    if (parts.size() > 1) {
        const Field second = read(parts[1]);
        if (const auto v = ReadStrictNumber(second.Number); v && !HoldsDigit(second.Unit))
            out.Second = *v * second.Scale;
    }
}

void JenwayPh(int, const DecodeInput& in, Decoded& out) {
    const bool model3320 = in.Menus.JenwayModel == 3320;
    // Needs more than 29 bytes for the 3320 model and more than 21 otherwise. The first three
    // bytes are then dropped. Other models read fixed columns: the value from the first eight
    // characters and the temperature from Mid1(t, 11, 7).
    if (in.Reply.size() <= (model3320 ? 29 : 21)) {
        out.Text = ErrorWord;
        out.Second = 0.0;
        return;
    }
    const QByteArray t = Leading(in.Reply, 3);
    const bool mv = t.contains("mV");
    out.YName = mv ? QStringLiteral("mV") : QStringLiteral("pH");
    if (!model3320) {
        out.Second = ReadField(Mid1(t, 11, 7));
        out.Text = FieldText(t.left(8));
        return;
    }
    // For the 3320, the unit splits the value from the temperature. Without the unit, the whole
    // text is the value and no temperature is left. The temperature text runs up to and including
    // the first 'C'.
    qsizetype unit = t.indexOf(mv ? "mV" : "pH");
    if (unit < 0)
        unit = t.size();
    const QByteArray after = t.mid(unit + 2);
    const qsizetype c = after.indexOf('C');
    static constexpr std::string_view kCelsius[] = {"C", "\370C", ""};  // \370: the degree sign
    const auto temp = NumberAndUnit(c < 0 ? after : after.left(c + 1), kCelsius);
    out.Second = temp ? ReadStrictNumber(*temp) : std::nullopt;
    out.Text = NumberAndUnit(t.left(unit), kNoUnit).value_or(QByteArray(ErrorWord));
}

void Polarimeter(int, const DecodeInput& in, Decoded& out) {
    const QByteArrayView r = in.Reply;
    if (r.size() <= 23) {
        out.Text = ErrorWord;
        return;
    }
    // A 25-byte reply shifts every field one column right and widens the reading from 7 to 8
    // characters. The last four bytes give Third, and a status other than "Ok" sets Beep.
    const qsizetype a = r.size() == 25 ? 1 : 0;
    out.Second = ReadField(Mid1(r, 14 + a, 5));
    QByteArray unit = Mid1(r, 8 + a, 3);
    QString name = NameText(unit);
    // A leading apostrophe in the unit is shown as the degree sign.
    if (name.startsWith(u'\''))
        name[0] = u'°';
    out.YName = QStringLiteral("v/") + name;
    out.Third = ReadField(r.last(4));
    out.Beep = Mid1(r, 12 + a, 2) != "Ok";
    out.Text = FieldText(Mid1(r, 1, r.size() == 25 ? 8 : 7));
}

void FramedMeterText(int, const DecodeInput& in, Decoded& out) {
    const QByteArrayView r = in.Reply;
    if (r.isEmpty()) {
        out.Text = "no data";
        out.Failed = true;
        return;
    }
    // A reply not starting with STX, or of 14 bytes or fewer, fails, except in simulation, where
    // it shows "simulation" without failing.
    if (r[0] != '\x02' || r.size() <= 14) {
        out.Text = in.Simulation ? QByteArray("simulation") : QByteArray(ErrorWord);
        out.Failed = !in.Simulation;
        return;
    }
    static constexpr std::pair<int, const char*> kUnits[] = {
        {0, "y/"},    {3, "%"},       {6, "%O2"},     {8, "m/s"},  {9, "Knots"},
        {10, "km/h"}, {11, "ft/min"}, {12, "mile/h"}, {15, "Lux"}, {16, "Ft-cd"}};
    // The unit code is the two characters Mid1(r, 4, 2); an unknown code leaves YName unchanged.
    if (const auto code = ReadStrictNumber(Mid1(r, 4, 2))) {
        for (const auto& [n, name] : kUnits) {
            if (n == *code)
                out.YName = QString::fromLatin1(name);
        }
    }
    // Inserts a point d digits from the right for an ASCII digit d of 1..3. Example: "1234" with
    // '2' gives "12.34". Any other d, or too few digits, leaves the text as it is.
    auto withPoint = [](QByteArray digits, char decimals) {
        const int d = decimals - '0';
        if (d >= 1 && d <= 3 && digits.size() >= d)
            digits.insert(digits.size() - d, '.');
        return digits;
    };
    // The meter's own program appended these zeros; kept, as the meter's scaling may rely on
    // them.
    QByteArray value = Mid1(r, 12, 4);
    if (Mid1(r, 11, 1) == "0")
        value.append('0');
    if (Mid1(r, 10, 1) == "0")
        value.append('0');
    value = withPoint(value, r[6]);
    // Sign '1' or '3' negates the main value, and '2' or '3' negates the second value, so one
    // character carries both signs.
    const char sign = r[1];
    if (sign == '1' || sign == '3')
        value.prepend('-');
    out.Text = value;
    if (auto second = ReadStrictNumber(withPoint(Mid1(r, 8, 4), r[5])))
        out.Second = sign == '2' || sign == '3' ? -*second : *second;
}

}  // namespace velora::acquisition::decoders
