// Meters that send their display's segments or digit nibbles: the Brymen's segment-chip frame and
// the MetraHIT's nibbles.

#include "instruments/DecoderFunctions.h"
#include "instruments/DecoderParts.h"
#include "instruments/MetraHitFrames.h"
#include "instruments/StartStepRows.h"
#include "instruments/TerminalPlans.h"

namespace velora::instruments::decoders {

using namespace acquisition;

void SegmentFrame(int, const DecodeInput& in, Decoded& out) {
    const QByteArrayView r = in.Reply;
    auto byte1 = [&r](int i) { return ByteAt(r, i - 1); };  // the protocol counts from 1
    bool framed = r.size() >= 14;
    for (int i = 1; framed && i <= 14; ++i)
        framed = (byte1(i) >> 4) == i;
    if (!framed) {
        out.Text = ErrorWord;
        return;
    }
    static constexpr std::uint8_t kCodes[] = {111, 40, 93, 121, 58, 115, 119, 41, 127, 123};
    QByteArray text;
    if (Bit(byte1(2), 3))
        text.append('-');
    for (int k = 1; k <= 4; ++k) {
        const int code = ((byte1(2 * k + 1) * 8) & 127) | (byte1(2 * k) & 7);
        char digit = '0';
        if (code == 70)
            digit = 'L';
        for (int d = 0; d < 10; ++d) {
            if (kCodes[d] == code)
                digit = static_cast<char>('0' + d);
        }
        text.append(digit);
        if (k <= 3 && Bit(byte1(2 * k + 2), 3))
            text.append('.');
    }
    out.Text = text;
    // The annunciators of the segment chip's frame (FS9721_LP3 data sheet, RS232 output: SEG1 AC,
    // DC, AUTO, RS232; SEG10 micro, nano, kilo, diode; SEG11 milli, %, mega, beep; SEG12 F, ohm,
    // REL, HOLD; SEG13 A, V, Hz, battery; SEG14 the meter's own symbols, on these meters bit 0
    // is degrees Celsius). Each is one bit of its nibble, and every unit segment names the
    // reading: HOLD, REL, beep and battery share the nibbles and change nothing.
    const std::uint8_t b10 = byte1(10) & 15;
    const std::uint8_t b11 = byte1(11) & 15;
    const std::uint8_t b12 = byte1(12) & 15;
    const std::uint8_t b13 = byte1(13) & 15;
    const std::pair<bool, char> kPrefixes[] = {{Bit(b10, 1), 'k'},
                                               {Bit(b10, 2), 'n'},
                                               {Bit(b10, 3), 'u'},
                                               {Bit(b11, 1), 'M'},
                                               {Bit(b11, 3), 'm'}};
    for (const auto& [set, letter] : kPrefixes) {
        if (set) {
            out.UnitPrefix = letter;
            out.PrefixScale = PrefixScaleOf(letter);
        }
    }
    // The duty cycle's "%" comes first: the meter shows it in its frequency function. A frame
    // without any unit segment is the temperature, as the meter's °C symbol is not sent by all.
    const std::pair<bool, const char16_t*> kUnits[] = {
        {Bit(b11, 2), u"D/%"},  {Bit(b12, 2), u"R/ohm"}, {Bit(b12, 3), u"C/F"},
        {Bit(b13, 1), u"f/Hz"}, {Bit(b13, 2), u"U/V"},   {Bit(b13, 3), u"I/A"},
        {Bit(b10, 0), u"U/V"},  // the diode test reads volts
    };
    out.YName = QStringLiteral("t/°C");
    for (const auto& [set, name] : kUnits) {
        if (set) {
            out.YName = QString::fromUtf16(name);
            break;
        }
    }
}

void MetraHit(int, const DecodeInput& in, Decoded& out) {
    const QByteArrayView r = in.Reply;
    if (r.size() != 14) {
        out.Text = ErrorWord;
        return;
    }
    auto nib = [&r](int i) { return ByteAt(r, i) & 15; };
    // Bytes 1..5 hold the display's digits, most significant first; byte 7's range says how
    // many digits stand before the decimal point, less one.
    QByteArray digits;
    for (int i = 1; i <= 5; ++i) {
        if (nib(i) > 9) {
            out.Text = ErrorWord;
            return;
        }
        digits.append(static_cast<char>('0' + nib(i)));
    }
    const int range = nib(7) & 7;
    if (range < 4)
        digits.insert(range + 1, '.');
    if (Bit(static_cast<std::uint8_t>(nib(7)), 3))
        digits.prepend('-');
    out.Text = digits;
    static constexpr const char16_t* kFunctions[] = {u"U/V",  u"I/mA",   u"I/A",  u"R/ohm", u"C/uF",
                                                     u"dB",   u"f/Hz",   u"P/W",  u"diode", u"t/°F",
                                                     u"t/°C", u"Counts", u"event"};
    const int function = ByteAt(r, 6) & 31;
    if (function < static_cast<int>(std::size(kFunctions)))
        out.YName = QString::fromUtf16(kFunctions[function]);
}

}  // namespace velora::instruments::decoders

namespace velora::instruments::start {

namespace {

constexpr int kMetraHitFunctionRequest = 5;

}  // namespace

void Brymen(StartStepContext& c) {
    c.Flush();
    if (!c.Decode(c.Receive()))
        return;
    static constexpr std::array<int, 6> kFrames = {0, 6, 9, 7, 8, 6};
    const int f = c.Settings.FunctionChoice;
    if (f >= 1 && f <= 5)
        c.Frame(kFrames[static_cast<std::size_t>(f)]);
}

void MetraHit(StartStepContext& c) {
    c.Flush();
    c.Send(instruments::MetraHitRequest(kMetraHitFunctionRequest, c.Menus.Mode));
    if (!c.Decode(c.Receive()))
        return;
    // The decoder names temperatures "t/°C" and "t/°F".
    static constexpr FunctionMatch kFrames[] = {
        {"", u"I/A", 8},  {"", u"I/mA", 7},  {"", u"U/V", 7},  {"", u"t/°C", 4},
        {"", u"t/°F", 4}, {"", u"R/ohm", 6}, {"", u"f/Hz", 9}, {"", u"C/uF", 7},
    };
    FrameByY(c, kFrames);
    c.YDecimals(3);
}

}  // namespace velora::instruments::start

namespace velora::instruments::send {

void MetraHitRequest(const TerminalSendInput& in, TerminalPlan& plan) {
    plan.Steps = {SendStep(instruments::MetraHitRequest(5, in.Context.MetraHitMode))};
}

}  // namespace velora::instruments::send
