// The elma/TES meters' binary frames: a reversed 16-bit value word or BCD bytes with the mode
// and range bits.

#include "acquisition/ReplyNormalising.h"
#include "acquisition/TableValues.h"
#include "core/AppState.h"
#include "instruments/DecoderFunctions.h"
#include "instruments/DecoderParts.h"
#include "instruments/StartStepRows.h"
#include "instruments/TerminalPlans.h"

namespace velora::instruments::decoders {

using namespace acquisition;

namespace {

// The value word of the elma/TES meters: its 16 bits reversed, then sign, four digits and
// the count of decimals. A set sign bit is '+'.
struct Word {
    // Set when the reversed word's top bit is 1. The frame functions print it as '+', and a clear
    // bit as '-'.
    bool SignBit = false;
    // ASCII digits. The first is 0 or 1 because it comes from a single bit, and a '.' is inserted
    // when the word holds decimals.
    QByteArray Digits;
};

Word ReadWord(std::uint8_t low, std::uint8_t high) {
    // Byte 3 of the frame is the high byte. The loop then mirrors the 16 bits, so raw bit 0
    // becomes bit 15 of w.
    const unsigned raw = static_cast<unsigned>(high) * 256 + low;
    unsigned w = 0;
    for (int i = 0; i < 16; ++i) {
        if ((raw >> i) & 1)
            w |= 1u << (15 - i);
    }
    Word word;
    word.SignBit = (w >> 15) & 1;
    // Bit 14 gives the leading digit, three nibbles give the rest, and bits 1-0 give the count of
    // decimals. For example, a reversed word 0xC8D1 gives the sign set, digits "1234" and one
    // decimal, so "123.4".
    for (const unsigned d : {(w >> 14) & 1, (w >> 10) & 15, (w >> 6) & 15, (w >> 2) & 15})
        word.Digits.append(static_cast<char>('0' + d));
    const int decimals = static_cast<int>(w & 3);
    if (decimals > 0)
        word.Digits.insert(word.Digits.size() - decimals, '.');
    return word;
}

// Byte values 14, 15 and 63 replace the reading with a fixed word. Any other byte returns null, so
// decoding goes on.
const char* OverloadWord(std::uint8_t b) {
    switch (b) {
        case 14:
            return "- OL";
        case 15:
            return "+ OL";
        case 63:
            return "INIT";
        default:
            return nullptr;
    }
}

// Maps the mode byte to the Y axis name; a mode in none of the lists gets "y/".
QString MultimeterName(int mode) {
    static constexpr int kVolt[] = {0, 1, 2, 3, 4, 128, 129, 130, 131, 132};
    static constexpr int kOhm[] = {8, 9, 10, 12, 16, 17};
    static constexpr int kFarad[] = {18, 20, 24, 32};
    static constexpr int kAmp[] = {33, 34, 36, 40, 48, 161, 162, 164, 168, 176};
    if (In(kVolt, mode))
        return QStringLiteral("U/V");
    if (mode == 5)
        return QStringLiteral("f/Hz");
    if (In(kOhm, mode))
        return QStringLiteral("R/ohm");
    if (In(kFarad, mode))
        return QStringLiteral("C/F");
    if (In(kAmp, mode))
        return QStringLiteral("I/A");
    if (mode == 64 || mode == 65)
        return QStringLiteral("T/F");
    if (mode == 66 || mode == 68)
        return QStringLiteral("T/°C");
    return QStringLiteral("y/");
}

// A mode in none of the lists leaves UnitPrefix and PrefixScale as they came in.
void MultimeterPrefix(int mode, Decoded& out) {
    static constexpr int kMilli[] = {0, 34, 36, 40, 128, 162, 164, 168};
    static constexpr int kKilo[] = {5, 9, 10, 12};
    static constexpr int kMicro[] = {18, 20, 48, 176};
    if (In(kMilli, mode)) {
        out.UnitPrefix = 'm';
        out.PrefixScale = 1e-3;
    } else if (In(kKilo, mode)) {
        out.UnitPrefix = 'k';
        out.PrefixScale = 1e3;
    } else if (mode == 16 || mode == 17) {
        out.UnitPrefix = 'M';
        out.PrefixScale = 1e6;
    } else if (In(kMicro, mode)) {
        out.UnitPrefix = 'u';
        out.PrefixScale = 1e-6;
    } else if (mode == 24 || mode == 32) {
        // Shown as pico, but the meter's count is in nano-farads.
        out.UnitPrefix = 'p';
        out.PrefixScale = 1e-9;
    }
}

}  // namespace

void MultimeterFrame(int, const DecodeInput& in, Decoded& out) {
    if (in.Simulation) {
        out.Text = "simulation";
        return;
    }
    const QByteArrayView r = in.Reply;
    // A frame that came short is no reading; the bytes of an earlier frame must not fill it.
    if (r.size() < 4) {
        out.Text = ErrorWord;
        return;
    }
    // The overload test looks at the raw byte 2, before any mode handling.
    if (const char* word = OverloadWord(ByteAt(r, 2))) {
        out.Text = word;
        return;
    }
    const int mode = ByteAt(r, 1);
    MultimeterPrefix(mode, out);
    out.YName = MultimeterName(mode);
    const Word w = ReadWord(ByteAt(r, 2), ByteAt(r, 3));
    // Mode 5 is in kKilo, so 'k' is already set. Here a set sign bit means mega instead, and no
    // sign is printed.
    if (mode == 5) {
        if (w.SignBit) {
            out.UnitPrefix = 'M';
            out.PrefixScale = 1e6;
        }
        out.Text = w.Digits;
        return;
    }
    // Other modes print the sign before the digits, for example "+123.4".
    out.Text = (w.SignBit ? "+" : "-") + w.Digits;
}

void SoundLevelFrame(int, const DecodeInput& in, Decoded& out) {
    const QByteArrayView r = in.Reply;
    if (r.size() < 5) {
        out.Text = ErrorWord;
        return;
    }
    // Only the low six bits of byte 2 are compared. Unlike in the multimeter frame, an overload
    // word here also marks the decode as failed.
    if (const char* word = OverloadWord(ByteAt(r, 2) & 63)) {
        out.Text = word;
        out.Failed = true;
        return;
    }
    out.YName = Bit(ByteAt(r, 4), 4) ? QStringLiteral("dBC") : QStringLiteral("dBA");
    const Word w = ReadWord(ByteAt(r, 2), ByteAt(r, 3));
    out.Text = (w.SignBit ? "+" : "-") + w.Digits;
}

void ThermometerFrame(int, const DecodeInput& in, Decoded& out) {
    const QByteArrayView r = in.Reply;
    if (r.size() < 7) {
        out.Text = ErrorWord;
        return;
    }
    out.YName = Bit(ByteAt(r, 1), 3) ? QStringLiteral("t/°F") : QStringLiteral("t/°C");
    // Bytes 3 and 4 give tens and tenths: Bcd values 2 and 35 give 20 + 3.5 = 23.5. A clear bit 7
    // in byte 2 makes the value negative.
    double v = Bcd(ByteAt(r, 3)) * 10 + Bcd(ByteAt(r, 4)) / 10.0;
    if (!Bit(ByteAt(r, 2), 7))
        v = -v;
    out.Text = Fixed(v, 1);
}

void TesFrame(int number, const DecodeInput& in, Decoded& out) {
    const QByteArrayView r = in.Reply;
    auto b = [&r](int i) { return ByteAt(r, i); };
    switch (number) {
        case 107: {
            // Frames of fewer than eight bytes fail.
            if (r.size() <= 7)
                return Fail(out);
            out.YName = QStringLiteral("RF/%");
            // The temperature goes to Second. It is built from the low five bits of byte 3 and
            // from byte 4, and bit 5 of byte 3 is its sign.
            double t = Bcd(b(3) & 31) * 10 + Bcd(b(4)) / 10.0;
            if (Bit(b(3), 5))
                t = -t;
            out.Second = t;
            out.Recording = Bit(b(5), 7);
            // Bit 7 of byte 5 is the recording flag, so it is masked off before the humidity is
            // read. A result above 100 is brought back down by 100.
            double h = Bcd(b(5) & 127) * 10 + Bcd(b(6)) / 10.0;
            if (h > 100)
                h -= 100;
            out.Text = Fixed(h, 1);
            return;
        }
        case 108: {
            if (r.size() <= 4)
                return Fail(out);
            out.YName = Bit(b(1), 3) ? QStringLiteral("Fc") : QStringLiteral("lux");
            out.Recording = Bit(b(1), 7);
            // Byte 3 at 255 means overload, and it is checked before any scaling.
            if (b(3) == 255) {
                out.Text = "OL";
                return;
            }
            double v = Bcd(b(2)) * 100 + Bcd(b(3));
            static constexpr double kRanges[] = {20, 200, 2000, 20000};
            static constexpr double kFactors[] = {0.01, 0.1, 1, 10};
            // Bits 4-5 of byte 1 index both tables, and the mask keeps the index within 0..3. For
            // example, Bcd values 12 and 34 give 1234, and range 1 scales that to 123.4, which is
            // under 200 and so kept. A value at or above the range's limit is shown as 0.
            const int range = (b(1) >> 4) & 3;
            v *= kFactors[range];
            if (v >= kRanges[range])
                v = 0;
            out.Text = Fixed(v, 2);
            return;
        }
        case 109:
            if (r.size() < 4)
                return Fail(out);
            out.YName = Bit(b(3), 4) ? QStringLiteral("dBA") : QStringLiteral("dBC");
            // These two bytes are used as plain binary, not BCD, so 7 and 5 give 70.5.
            out.Text = Fixed(b(1) * 10 + b(2) / 10.0, 1);
            return;
        default: {
            if (r.size() < 8)
                return Fail(out);
            const bool ph = Bit(b(6), 0);
            out.YName = ph ? QStringLiteral("pH") : QStringLiteral("mV");
            // Second is built from byte 4 as the whole part and byte 3 as hundredths.
            out.Second = Bcd(b(4)) + Bcd(b(3)) / 100.0;
            out.Recording = Bit(b(7), 4);
            // Both value bytes at 255 mean there is no reading; Second and Recording are already
            // set at this point.
            if (b(1) == 255 && b(2) == 255) {
                out.Text = "- - - -";
                return;
            }
            // For example, Bcd(b2)=12 and Bcd(b1)=34 give 1.234, which in mV mode becomes 123.4
            // and prints as "123.400". Bit 0 of byte 7 adds 10. In pH mode, a value above 80 is
            // brought down by 80 before the sign bit is applied.
            double v = Bcd(b(2)) / 10.0 + Bcd(b(1)) / 1000.0;
            if (Bit(b(7), 0))
                v += 10;
            if (ph && v > 80)
                v -= 80;
            if (Bit(b(6), 4))
                v = -v;
            if (!ph)
                v *= 100;
            out.Text = Fixed(v, 3);
            return;
        }
    }
}

void Tecpel(int, const DecodeInput& in, Decoded& out) {
    // Only an exact 15-byte reply is decoded. Any other length shows "simulation" when simulating,
    // and the error word otherwise.
    if (in.Reply.size() != 15) {
        out.Text = in.Simulation ? QByteArray("simulation") : QByteArray(ErrorWord);
        return;
    }
    // Bytes 5 and 6 are a big-endian count of tenths, so 0x01 0x2C is 300 and shows as "30.0".
    out.Text = Fixed((ByteAt(in.Reply, 5) * 256 + ByteAt(in.Reply, 6)) / 10.0, 1);
}

}  // namespace velora::instruments::decoders

namespace velora::instruments::start {

namespace {

constexpr int kTes1361 = 107;
constexpr int kTes1353 = 109;

}  // namespace

void DecodedFunction(StartStepContext& c) {
    // The query sends a single space. When the decode fails, no frame is chosen.
    if (!c.Decode(c.Query(" ")))
        return;
    static constexpr FunctionMatch kFrames[] = {
        {"", u"I/A", 8}, {"", u"U/V", 7}, {"", u"T/°C", 4}, {"", u"R/ohm", 6}};
    FrameByY(c, kFrames);
}

void ThermometerQuery(StartStepContext& c) {
    const int n = c.Number();
    // The 1353 gets frame 4 and a fixed x range before it is queried with "s", and the result of
    // its decode is not checked.
    if (n == kTes1353) {
        c.Frame(4);
        c.State.Graphics.Frame.xmin = -6;
        c.State.Graphics.Frame.xmax = 60;
        c.Decode(c.Query("s"));
        return;
    }
    const auto reply = c.Query(" ");
    if (!reply)
        return;
    if (n == kTes1361) {
        // The heading's unit comes from bit 0x40 of byte 3 of the raw reply and is set before
        // decoding. A reply shorter than four bytes keeps the heading as it was.
        if (reply->size() >= 4) {
            c.HeadingAfterY((reply->at(3) & 0x40) != 0 ? QStringLiteral("t/°F")
                                                       : QStringLiteral("t/°C"));
        }
        c.Decode(reply);
        return;
    }
    // Other meters get frame 4 only when the reply decoded.
    if (c.Decode(reply))
        c.Frame(4);  // 88
}

}  // namespace velora::instruments::start

namespace velora::instruments::send {

void FramedText(const TerminalSendInput& in, TerminalPlan& plan) {
    using acquisition::Etx;
    using acquisition::Stx;
    // This is a single send step: STX, the typed text, five NUL bytes and ETX, so "AB" goes out as
    // 9 bytes.
    plan.Steps = {SendStep(Stx + in.Typed + QByteArray(5, '\0') + Etx)};
}

}  // namespace velora::instruments::send
