// Multimeters that send their display as ASCII: a mode, the number and a unit with its prefix.

#include "instruments/DecoderFunctions.h"
#include "instruments/DecoderParts.h"

namespace velora::instruments::decoders {

using namespace acquisition;

namespace {

// The scale of a capacitance unit on an axis in nano-farads ('F' alone: farads).
double NanoFaradScale(char prefix) {
    switch (prefix) {
        case 'p':
            return 1e-3;
        case 'n':
            return 1.0;
        case 'u':
            return 1e3;
        case 'm':
            return 1e6;
        default:
            return 1e9;
    }
}

// The prefix letter is the first non-space of four characters from position 10, the number
// characters 3..9 (the Metex and MAS-345 display texts).
void PrefixText(const DecodeInput& in, Decoded& out, bool nanoFaradAxis) {
    char prefix = ' ';
    for (const char c : Mid1(in.Reply, 10, 4)) {
        if (c != ' ') {
            prefix = c;
            break;
        }
    }
    if (in.Simulation) {
        out.Text = RemoveSpaces(Mid1(in.Reply, 3, 7));
        return;
    }
    // A digit in the unit field is a shifted or garbled display.
    out.Text =
        HoldsDigit(Mid1(in.Reply, 10, 4)) ? QByteArray(ErrorWord) : FieldText(Mid1(in.Reply, 3, 7));
    out.UnitPrefix = prefix;
    out.PrefixScale = PrefixScaleOf(prefix);
    // The MAS-345's capacitance axis is "C/nF": its pF, nF and uF are read into nano-farads.
    if (nanoFaradAxis && Mid1(in.Reply, 10, 4).trimmed().endsWith('F'))
        out.PrefixScale = NanoFaradScale(prefix);
}

}  // namespace

void MetexText(int number, const DecodeInput& in, Decoded& out) {
    PrefixText(in, out, number == 106);
}

void WordMeters(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.trimmed().toByteArray();
    if (t.isEmpty()) {
        out.Text = ErrorWord;
        return;
    }
    while (t.contains("  "))
        t.replace("  ", " ");
    const QList<QByteArray> words = t.split(' ');
    QByteArray unit = FieldAt(words, 3);
    // Mode, number and unit: a fourth word or a digit in the unit is a garbled display.
    if (words.size() > 3 || HoldsDigit(unit)) {
        out.Text = ErrorWord;
        return;
    }
    out.Text = FieldAt(words, 2);
    if (unit.size() > 1) {
        const char p = unit[0];
        if (p == 'M' || p == 'k' || p == 'm' || p == 'u') {
            out.UnitPrefix = p;
            out.PrefixScale = PrefixScaleOf(p);
            unit.remove(0, 1);
        }
    }
    static constexpr std::pair<const char*, const char16_t*> kUnits[] = {
        {"^C", u"t/°C"}, {"V", u"U/V"}, {"ohm", u"R/ohm"}, {"Hz", u"f/Hz"},
        {"A", u"I/A"},   {"F", u"C/F"}, {"H", u"L/H"}};
    for (const auto& [code, name] : kUnits) {
        if (unit == code)
            out.YName = QString::fromUtf16(name);
    }
}

void Fluke867(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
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
    auto read = [](const QByteArray& raw) {
        Field f;
        qsizetype i = 0;
        while (i < raw.size() && static_cast<std::uint8_t>(raw[i]) <= ' ')
            ++i;
        const QByteArray rest = raw.mid(i);
        const qsizetype space = rest.indexOf(' ');
        f.Number = space < 0 ? rest : rest.left(space);
        f.Unit = space < 0 ? QByteArray() : RemoveSpaces(rest.mid(space));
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

void Prema(int, const DecodeInput& in, Decoded& out) {
    if (in.Reply.size() > 16)
        out.YName = QString::fromLatin1(Mid1(in.Reply, 16, 2));
    out.Text = Mid1(in.Reply, 1, 13);
}

}  // namespace velora::instruments::decoders
