// Decoders of replies that are plain texts: a number with prompts, prefixes, fields or words.
// A number is taken only where the whole numeric field reads as one; a garbled field (a letter
// for a digit, a blank among the digits, a unit the axis does not show) is an unreadable reply.

#include <cmath>
#include <string_view>

#include "acquisition/DecodeText.h"
#include "instruments/DecoderFunctions.h"

namespace velora::acquisition::decoders {

namespace {

// Only the first occurrence of what is removed. When it is absent, the copy comes back unchanged,
// so a reply without the prompt or prefix still passes on.
QByteArray DeleteFirst(QByteArrayView text, QByteArrayView what) {
    QByteArray out = text.toByteArray();
    if (const qsizetype at = out.indexOf(what); at >= 0)
        out.remove(at, what.size());
    return out;
}

// Clamping n to the size turns a reply shorter than n into an empty text instead of failing in
// sliced: n of 3 on "AB" gives "".
QByteArray DeleteLeading(QByteArrayView text, qsizetype n) {
    return text.sliced(std::min(n, text.size())).toByteArray();
}

// The balances weigh in grams, the unit their axis shows; an unstable weight may come without it.
constexpr std::string_view kGram[] = {"g", ""};

// An unreadable number becomes ErrorWord, so a decoder using this sets Text to either a read
// number or that word.
QByteArray OrError(const std::optional<QByteArray>& number) {
    return number ? *number : QByteArray(ErrorWord);
}

// The number and unit of a balance's reply, sign and digits apart or not.
QByteArray Weight(QByteArrayView reply) {
    // kGram lets the unit be "g" or missing. Any other unit makes NumberAndUnit fail, and the
    // reply reads as ErrorWord.
    return OrError(NumberAndUnit(reply, kGram, Padding::AfterSign));
}

// Field k of a reply; in simulation field k reads as the number k.
QByteArray SimulatedField(const DecodeInput& in, const QList<QByteArray>& fields, qsizetype k) {
    // In simulation the reply is not read at all: k of 2 gives the text Shortest makes of 2.0.
    if (in.Simulation)
        return Shortest(static_cast<double>(k));
    return FieldAt(fields, k);
}

std::optional<double> FieldValue(const DecodeInput& in, const QList<QByteArray>& fields,
                                 qsizetype k) {
    // Parses the same text SimulatedField gives, so in simulation the value is k itself.
    return ReadField(SimulatedField(in, fields, k));
}

// The prefix letter is the first non-space of four characters from position 10, the number
// characters 3..9 (the Metex and MAS-345 display texts).
void PrefixText(const DecodeInput& in, Decoded& out, bool nanoIsOne) {
    // The prefix stays a blank when all four unit characters are blanks.
    char prefix = ' ';
    for (const char c : Mid1(in.Reply, 10, 4)) {
        if (c != ' ') {
            prefix = c;
            break;
        }
    }
    // Simulated replies skip the number check and leave UnitPrefix and PrefixScale as they were.
    if (in.Simulation) {
        out.Text = RemoveSpaces(Mid1(in.Reply, 3, 7));
        return;
    }
    // A digit in the unit field is a shifted or garbled display.
    out.Text = HoldsDigit(Mid1(in.Reply, 10, 4)) ? QByteArray(ErrorWord)
                                                 : OrError(NumberField(Mid1(in.Reply, 3, 7)));
    // The prefix is recorded even when Text has become ErrorWord.
    out.UnitPrefix = prefix;
    // The MAS-345 shows 'n' for nano-farads where its value is already in those units.
    out.PrefixScale = nanoIsOne && prefix == 'n' ? 1.0 : PrefixScaleOf(prefix);
}

}  // namespace

void DeletePrompt(int, const DecodeInput& in, Decoded& out) {
    // Only the first "=>" goes; the rest of the reply is passed on without a number check.
    out.Text = DeleteFirst(in.Reply, "=>");
}

void NoSpaces(int, const DecodeInput& in, Decoded& out) {
    out.Text = RemoveSpaces(in.Reply);
}

void Numeric(int number, const DecodeInput& in, Decoded& out) {
    static constexpr std::string_view kMillilitre[] = {"ml", "mL", ""};
    // number selects the accepted units: 34, 73 and 91 take any unit, 135 "ml", "mL" or none, and
    // every other number the grams of Weight.
    switch (number) {
        case 34:  // the spectrophotometers and the multimeter show their mode's unit
        case 73:
        case 91:
            out.Text = OrError(NumberAndUnit(in.Reply, kAnyUnit));
            return;
        case 135:
            out.Text = OrError(NumberAndUnit(in.Reply, kMillilitre));
            return;
        default:
            out.Text = Weight(in.Reply);
            return;
    }
}

void Sartorius(int, const DecodeInput& in, Decoded& out) {
    // Replies longer than 18 bytes lose their first six bytes; shorter ones are read whole.
    out.Text = Weight(in.Reply.size() > 18 ? in.Reply.sliced(6) : in.Reply);
}

void TabField(int, const DecodeInput& in, Decoded& out) {
    // A reply with no tab at all is unreadable. The value runs from the first tab to the next one,
    // or to the end when there is no second tab.
    const qsizetype first = in.Reply.indexOf('\t');
    if (first < 0) {
        out.Text = ErrorWord;
        return;
    }
    const qsizetype second = in.Reply.indexOf('\t', first + 1);
    const qsizetype end = second < 0 ? in.Reply.size() : second;
    // For "A\t1.25\tB", first is 1 and second is 6, so the field is 6 - 1 - 1 = 4 bytes long:
    // "1.25".
    out.Text = OrError(NumberField(in.Reply.sliced(first + 1, end - first - 1)));
}

void MilliScaled(int, const DecodeInput& in, Decoded& out) {
    // The text is passed without a check; the 1e-3 scale makes the reading a thousandth of what it
    // shows.
    out.Text = in.Reply.toByteArray();
    out.PrefixScale = 1e-3;
}

void Keithley(int, const DecodeInput& in, Decoded& out) {
    constexpr double kOverflow = 1e37;  // the meter shows overload as 9.9e37
    // The whole reply must read as one number. An overload of 9.9e37 exceeds kOverflow and becomes
    // ErrorWord, while an accepted reading keeps its trimmed text rather than a reformatted one.
    const std::optional<double> v = ReadStrictNumber(in.Reply);
    out.Text =
        v && std::fabs(*v) <= kOverflow ? in.Reply.trimmed().toByteArray() : QByteArray(ErrorWord);
}

void FirstTen(int, const DecodeInput& in, Decoded& out) {
    out.Text = Weight(in.Reply);
}

void Ph240Texts(int, const DecodeInput& in, Decoded& out) {
    // After the three leading bytes go, the last two are dropped only when more than two remain,
    // so a short remainder is read whole.
    QByteArray t = DeleteLeading(in.Reply, 3);
    if (t.size() > 2)
        t.chop(2);
    out.Text = OrError(NumberField(t));
}

void Ultrospec3000(int, const DecodeInput& in, Decoded& out) {
    // Only an "E00" at the start is removed; any other reply passes unchanged and unchecked.
    out.Text = in.Reply.startsWith("E00") ? DeleteLeading(in.Reply, 3) : in.Reply.toByteArray();
}

void Hameg8130(int, const DecodeInput& in, Decoded& out) {
    // Replies of four bytes or fewer pass whole and unchecked.
    out.Text = in.Reply.size() > 4 ? DeleteLeading(in.Reply, 4) : in.Reply.toByteArray();
}

void KernEw(int, const DecodeInput& in, Decoded& out) {
    // A '-' is kept: a tared balance weighs below zero.
    out.Text = Weight(in.Reply);
    // Only a leading '+' is removed, so a positive weight reads without its sign.
    if (out.Text.startsWith('+'))
        out.Text.remove(0, 1);
}

void Bosch(int, const DecodeInput& in, Decoded& out) {
    // Replies shorter than six bytes are passed raw, without a number check.
    if (in.Reply.size() < 6) {
        out.Text = in.Reply.toByteArray();
        return;
    }
    QByteArray t = DeleteLeading(in.Reply, 3);
    // Up to three digits right after the dropped bytes become blanks, so they are not read as part
    // of the weight. The loop stops at the first non-digit.
    for (qsizetype i = 0; i < 3 && i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
        t[i] = ' ';
    out.Text = Weight(t);
}

void AndBalance(int, const DecodeInput& in, Decoded& out) {
    // The three leading bytes are skipped only when the reply is longer than three.
    out.Text = Weight(in.Reply.size() > 3 ? in.Reply.sliced(3) : in.Reply);
}

void ShinkoKern(int, const DecodeInput& in, Decoded& out) {
    // Only the codes "A00" and "E01" are cut off; other replies are read whole.
    const bool code = in.Reply.startsWith("A00") || in.Reply.startsWith("E01");
    out.Text = Weight(code ? in.Reply.sliced(3) : in.Reply);
}

void Lambda2(int, const DecodeInput& in, Decoded& out) {
    // A reply that does not begin with DEL followed by "0000" is unreadable.
    if (!in.Reply.startsWith("\x7f"
                             "0000")) {
        out.Text = ErrorWord;
        return;
    }
    // The first eight bytes go, and the value ends before the first CR LF DEL, where the next
    // record starts.
    QByteArray t = in.Reply.size() > 8 ? DeleteLeading(in.Reply, 8) : in.Reply.toByteArray();
    if (const qsizetype end = t.indexOf("\r\n\x7f"); end >= 0)
        t.truncate(end);
    out.Text = t;
}

void Luminometer(int, const DecodeInput& in, Decoded& out) {
    // Five characters from position 1 must read as one number. The menu's Background is subtracted
    // from it: 12.5 with a background of 0.4 gives 12.100.
    const std::optional<double> v = ReadStrictNumber(Mid1(in.Reply, 1, 5));
    out.Text = v ? Fixed(*v - in.Menus.Background, 3) : QByteArray(ErrorWord);
}

void Thermometer4(int, const DecodeInput& in, Decoded& out) {
    const QList<QByteArray> f = Fields(in.Reply);
    // Clamping keeps a channel of 0 on field 1 and a channel above 4 on field 4.
    out.Text = OrError(NumberField(FieldAt(f, std::clamp(in.Menus.Channel, 1, 4))));
}

void UltrospecII(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    // Each pass drops everything through the next '='. When none is found, indexOf gives -1 and
    // remove(0, 0) takes nothing. For example, "A=1 B=0.532S" becomes "0.532S" after two passes,
    // and the cut at 'S' leaves "0.532".
    for (int k = 0; k < 2; ++k) {
        const qsizetype eq = t.indexOf('=');
        t.remove(0, eq + 1);
    }
    if (const qsizetype s = t.indexOf('S'); s >= 0)
        t.truncate(s);
    out.Text = OrError(NumberField(t));
}

void Spectro53(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    // "500NM0.123A" loses "500NM", and the cut at the earliest of 'A', 'T' or 'C' leaves "0.123".
    if (const qsizetype nm = t.indexOf("NM"); nm >= 0)
        t.remove(0, nm + 2);
    qsizetype cut = t.size();
    for (const char mode : {'A', 'T', 'C'}) {
        if (const qsizetype at = t.indexOf(mode); at >= 0)
            cut = std::min(cut, at);
    }
    t.truncate(cut);
    out.Text = OrError(NumberField(t));
}

void DeleteSnd(int, const DecodeInput& in, Decoded& out) {
    out.Text = DeleteFirst(in.Reply, "SND");
}

void HandHeld62(int, const DecodeInput& in, Decoded& out) {
    // With QueryIsR, the whole reply becomes Text and Second is left untouched.
    if (in.Menus.QueryIsR) {
        out.Text = in.Reply.toByteArray();
        return;
    }
    const QList<QByteArray> f = Fields(in.Reply);
    out.Text = SimulatedField(in, f, 1);
    out.Second = FieldValue(in, f, 2);
}

void HandHeldChannel(int, const DecodeInput& in, Decoded& out) {
    const QList<QByteArray> f = Fields(in.Reply);
    // A channel below 1 reads field 1. Text is that field unchecked, while Second is parsed from
    // field 3.
    out.Text = FieldAt(f, std::max(in.Menus.Channel, 1));
    out.Second = ReadField(FieldAt(f, 3));
}

void Prema(int, const DecodeInput& in, Decoded& out) {
    // YName is set only when the reply reaches past 16 bytes; the 13-character text is not checked
    // as a number.
    if (in.Reply.size() > 16)
        out.YName = QString::fromLatin1(Mid1(in.Reply, 16, 2));
    out.Text = Mid1(in.Reply, 1, 13);
}

void Teslameter(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    // The meter's answer ends "<digit>;1": the deletion also takes the character before ';'
    // and leaves the last one, which is how the meter's own program read it.
    if (const qsizetype semi = t.indexOf(';'); semi >= 1) {
        // For "1.23 5;1", ';' is at 6, so p is 7 and remove(5, 2) leaves "1.23 1". semi must be at
        // least 1 so that p - 2 is not negative.
        const qsizetype p = semi + 1;
        t.remove(p - 2, t.size() - p + 1);
    }
    out.Text = OrError(NumberAndUnit(t, kNoUnit));
}

void CutAtTab(int, const DecodeInput& in, Decoded& out) {
    const qsizetype tab = in.Reply.indexOf('\t');
    // Without a tab, the whole reply is kept.
    out.Text = (tab < 0 ? in.Reply : in.Reply.first(tab)).toByteArray();
}

void Braces(int, const DecodeInput& in, Decoded& out) {
    // The leading brace becomes a blank, each "}{" join a comma and every other closing brace a
    // blank. "{1.5}{2.0}" becomes " 1.5,2.0 " before Fields splits it.
    QByteArray t = in.Reply.toByteArray();
    if (t.startsWith('{'))
        t[0] = ' ';
    t.replace("}{", ",");
    t.replace('}', ' ');
    const QList<QByteArray> f = Fields(t);
    out.Text = in.Simulation ? SimulatedField(in, f, 1) : OrError(NumberField(FieldAt(f, 1)));
}

void MetexText(int number, const DecodeInput& in, Decoded& out) {
    // Only number 106 reads an 'n' prefix as a scale of 1.
    PrefixText(in, out, number == 106);
}

void CommaMeters(int number, const DecodeInput& in, Decoded& out) {
    if (!in.Simulation) {
        const QByteArrayView r = in.Reply;
        // Outside simulation, a valid reply is longer than 11 bytes, starts with ',' and ends with
        // 'C'. For number 116, a failed reply also sets Second to -1.
        if (r.size() <= 11 || !r.startsWith(',') || !r.endsWith('C')) {
            out.Text = ErrorWord;
            if (number == 116)
                out.Second = -1.0;
            return;
        }
    }
    // The leading comma is dropped before splitting: field 1 is the value, field 2 the axis name
    // and field 3 the second value.
    const QList<QByteArray> f = Fields(in.Reply.size() > 0 ? in.Reply.sliced(1) : in.Reply);
    out.Text = SimulatedField(in, f, 1);
    if (!in.Simulation)
        out.YName = QString::fromLatin1(FieldAt(f, 2));
    out.Second = FieldValue(in, f, 3);
}

void WordMeters(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.trimmed().toByteArray();
    if (t.isEmpty()) {
        out.Text = ErrorWord;
        return;
    }
    // Runs of blanks shrink to one, so split gives one word per item and no empty words.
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
    // A prefix is taken only from units longer than one character, so a lone "m" stays a unit. "DC
    // 1.234 mV" gives Text "1.234", prefix 'm' and unit "V", which names the axis "U/V".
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
    // A unit not in the table leaves YName unchanged.
    for (const auto& [code, name] : kUnits) {
        if (unit == code)
            out.YName = QString::fromUtf16(name);
    }
}

void ConsortC831(int, const DecodeInput& in, Decoded& out) {
    const QList<QByteArray> f = Fields(in.Reply, '\t');
    const QByteArray value = SimulatedField(in, f, 2);
    out.Text = OrError(NumberField(value));
    // A unit of "S/cm" in field 3 scales the value by 1e6; in simulation the scale is always 1.
    out.PrefixScale = !in.Simulation && FieldAt(f, 3) == "S/cm" ? 1e6 : 1.0;
    const QByteArray second = SimulatedField(in, f, 4);
    out.Second = ReadField(second);
    // MemoLines keep the value text and the trimmed second field, whether they read as numbers or
    // not.
    out.MemoLines = {QString::fromLatin1(out.Text), QString::fromLatin1(second.trimmed())};
}

void Tecpel(int, const DecodeInput& in, Decoded& out) {
    // Only 15-byte replies are decoded. In simulation, other replies get the word "simulation"
    // instead of ErrorWord.
    if (in.Reply.size() != 15) {
        out.Text = in.Simulation ? QByteArray("simulation") : QByteArray(ErrorWord);
        return;
    }
    // Bytes 5 and 6 form a count in tenths, high byte first: bytes 1 and 44 give 300, so the value
    // is 30.0.
    out.Text = Fixed((ByteAt(in.Reply, 5) * 256 + ByteAt(in.Reply, 6)) / 10.0, 1);
}

void Sample(int, const DecodeInput& in, Decoded& out) {
    // An over-range report is refused before any number is looked for.
    if (in.Reply.contains("Data over-range")) {
        out.Text = ErrorWord;
        return;
    }
    QByteArray t = DeleteFirst(in.Reply, "SAMPLE");
    qsizetype unit = -1;
    // The earliest of "A", "C" and "%T" marks the unit. "SAMPLE 0.512 A" becomes " 0.512 A"; 'A'
    // is at 7, and the cut at 6 leaves " 0.512".
    for (const char* u : {"A", "C", "%T"}) {
        const qsizetype at = t.indexOf(u);
        if (at >= 0 && (unit < 0 || at < unit))
            unit = at;
    }
    // The unit stands one blank after the number.
    if (unit >= 0)
        t.truncate(std::max<qsizetype>(unit - 1, 0));
    out.Text = OrError(NumberField(t));
}

void Intensity(int, const DecodeInput& in, Decoded& out) {
    const std::optional<double> n =
        in.Reply.size() == 5 ? ReadStrictNumber(in.Reply) : std::nullopt;
    const std::optional<double> ref = in.Menus.ReferenceIntensity;
    if (!n || !ref || *ref <= 0.0) {
        out.Text = ErrorWord;
        return;
    }
    // A dark reading of 0 would give an infinite absorbance.
    const double count = *n <= 0.0 ? 1.0 : *n;
    // Mode 1 gives percent transmission and any other mode absorbance: a count of 500 against a
    // reference of 1000 gives 50.000 or 0.301.
    const double v = in.Menus.Mode == 1 ? count / *ref * 100.0 : -std::log10(count / *ref);
    out.Text = Fixed(v, 3);
}

void Turbidity(int, const DecodeInput& in, Decoded& out) {
    out.Text = OrError(NumberAndUnit(in.Reply, kNoUnit));
}

void ActiveFunction(int, const DecodeInput& in, Decoded& out) {
    out.Text = SimulatedField(in, Fields(in.Reply), std::max(in.Menus.Channel, 1));
}

void Counts(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    while (t.size() > 2 && t.contains(' '))
        t.remove(t.indexOf(' '), 1);
    out.Text = t;
}

void Cecil(int, const DecodeInput& in, Decoded& out) {
    static constexpr std::pair<const char*, const char*> kOverloads[] = {
        {"A++OVER", "3.000"}, {"A-UNDER", "-0.300"}, {"T++O/R", "2.000"}, {"T--O/R", "0.000"}};
    QByteArray t = in.Reply.toByteArray();
    for (const auto& [word, limit] : kOverloads) {
        // Only a reply that is exactly the word between STX '`' and ETX is replaced by its limit.
        // The limit then reads as a unitless number.
        if (t == QByteArray("\x02`") + word + '\x03')
            t = limit;
    }
    // Absorbance or transmission, as the instrument's mode shows it.
    static constexpr std::string_view kModes[] = {"A", "T", ""};
    out.Text = OrError(NumberAndUnit(t, kModes));
}

void Genesys(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    // A CR at position 0 or 1 does not shorten the text.
    if (const qsizetype cr = t.indexOf('\r'); cr > 1)
        t.truncate(cr);
    const int mode = in.Menus.Mode;
    // The error words become out-of-range values that pass through the same scaling: above range
    // gives 4.000 in mode 0 and 2.000 in mode 1.
    if (t.contains("Error <-0.3A"))
        t = mode == 1 ? "0.00" : "-300.0";
    else if (t.contains("Error >4.00A"))
        t = mode == 1 ? "20000.0" : "4000.0";
    const std::optional<double> v = ReadField(t);
    if (!v) {
        out.Text = ErrorWord;
        return;
    }
    // Mode 0 divides by 1000, mode 1 by 10000 and other modes by 1, so "1234" in mode 0 gives
    // 1.234.
    const double divisor = mode == 0 ? 1000.0 : mode == 1 ? 10000.0 : 1.0;
    out.Text = Fixed(*v / divisor, 3);
}

void Burette(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    // Bytes before "ZBg" are dropped only when it does not already start the reply. The frame must
    // then be exactly 10 bytes, and a zero divisor is refused before any division.
    if (const qsizetype at = t.indexOf("ZBg"); at >= 1)
        t.remove(0, at);
    if (t.size() != 10 || in.Menus.BuretteDivisor == 0) {
        out.Text = ErrorWord;
        return;
    }
    // With BuretteMode 0, a fifth byte other than '2' marks the reading invalid, but it is still
    // decoded.
    out.Invalid = t[4] != '2' && in.Menus.BuretteMode == 0;
    const std::optional<double> raw = ReadStrictNumber(t.sliced(5));
    if (!raw) {
        out.Text = ErrorWord;
        return;
    }
    // The five bytes after the status byte are scaled by BuretteMultiplier / BuretteDivisor: a raw
    // 1234 with 1 and 100 gives 12.340.
    out.Text = Fixed(*raw * in.Menus.BuretteMultiplier / in.Menus.BuretteDivisor, 3);
}

}  // namespace velora::acquisition::decoders
