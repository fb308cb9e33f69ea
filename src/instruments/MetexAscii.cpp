// Multimeters that send their display as ASCII: a mode, the number and a unit with its prefix.

#include "instruments/DecoderFunctions.h"
#include "instruments/DecoderParts.h"
#include "instruments/StartStepRows.h"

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

namespace velora::instruments::start {

namespace {

constexpr int kMastech = 106;

}  // namespace

void MetexUnit(StartStepContext& c) {
    const auto reply = c.Query("D");
    // A reply that does not reach the unit field says nothing about the unit.
    if (!reply || reply->size() < 10)
        return;
    QByteArray piece = reply->mid(9, 4);
    while (piece.size() >= 3 && piece.front() == ' ')
        piece.remove(0, 1);
    if (!piece.isEmpty() && QByteArrayView(" KMkmnpu").contains(piece.front()))
        piece.remove(0, 1);
    c.Frame(4);
    while (piece.size() < 3)
        piece.append(' ');
    static constexpr FunctionMatch kMetex[] = {
        {"V  ", u"U/ V", 7}, {"Ohm", u"R/ohm", 6}, {"A  ", u"I/ A", 8}, {"Hz ", u"f/Hz", 6},
        {"f  ", u"C/ F", 4}, {"F  ", u"C/ F", 4},  {"   ", u"t/°C", 4},
    };
    static constexpr FunctionMatch kMastechList[] = {
        {"V  ", u"U/ V", 7}, {"Ohm", u"R/ohm", 6}, {"A  ", u"I/ A", 8},
        {"F  ", u"C/nF", 4}, {"C  ", u"t/°C", 4},
    };
    if (c.Number() == kMastech)
        FunctionReplyCheck(c, piece, kMastechList);
    else
        FunctionReplyCheck(c, piece, kMetex);
}

void Prema5017(StartStepContext& c) {
    c.Flush();
    for (const char* command : {"CN0", "A1", "L1"}) {
        c.Send(command);
        c.Pause(100);
    }
    if (!c.Decode(c.Query("RD?")))
        return;
    static constexpr FunctionMatch kCodes[] = {
        {"", u"VD", 7}, {"", u"VA", 7}, {"", u"VC", 7}, {"", u"O2", 6},
        {"", u"O4", 6}, {"", u"ID", 8}, {"", u"IA", 8}, {"", u"IC", 8},
        {"", u"TC", 4}, {"", u"TF", 4}, {"", u"TK", 4},
    };
    FrameByY(c, kCodes);
}

void MultimeterByChoice(StartStepContext& c) {
    c.YDecimals(2);
    struct Pick {
        int Frame;
        int Decimals;
    };
    static constexpr Pick kPicks[] = {{0, -1}, {6, -1}, {9, 0}, {7, -1},
                                      {8, -1}, {4, -1}, {4, 0}, {4, -1}};
    const int f = c.Settings.FunctionChoice;
    if (f >= 1 && f <= 7) {
        c.Frame(kPicks[f].Frame);
        if (kPicks[f].Decimals >= 0)
            c.YDecimals(kPicks[f].Decimals);
    }
    const double range = c.Settings.ReportedRange;
    if (range > 0 && range <= 0.0000011)
        c.YDecimals(7);
    else if (range > 0 && range <= 0.0011)
        c.YDecimals(4);
}

}  // namespace velora::instruments::start
