// Decoders of binary replies: multimeter and sound-level words, display segments, BCD frames of
// the TES meters, the framed protocol of the interface boxes, the MetraHIT nibbles.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "acquisition/DecodeText.h"
#include "acquisition/TableValues.h"
#include "instruments/DecoderFunctions.h"

namespace velora::acquisition::decoders {

namespace {

// Bits are counted from the least significant, so bit 0 is the lowest.
bool Bit(std::uint8_t b, int bit) {
    return ((b >> bit) & 1) != 0;
}

// The value word of the elma/TES meters: its 16 bits reversed, then sign, four digits and
// the count of decimals. A set sign bit is '+'.
struct Word {
    bool SignBit = false;
    // Always four digit characters, with a '.' inserted when the word's low two bits give
    // decimals.
    QByteArray Digits;
};

// Joins the bytes low first and mirrors all 16 bits, so bit 0 becomes bit 15. It then reads the
// mirrored word from the top: bit 15 is the sign, bit 14 a leading 0 or 1, three 4-bit digits sit
// at bits 10, 6 and 2, and bits 1..0 give the decimals. Example: digits "1234" with 2 decimals get
// the point at 4 - 2, giving "12.34".
Word ReadWord(std::uint8_t low, std::uint8_t high) {
    const unsigned raw = static_cast<unsigned>(high) * 256 + low;
    unsigned w = 0;
    for (int i = 0; i < 16; ++i) {
        if ((raw >> i) & 1)
            w |= 1u << (15 - i);
    }
    Word word;
    word.SignBit = (w >> 15) & 1;
    for (const unsigned d : {(w >> 14) & 1, (w >> 10) & 15, (w >> 6) & 15, (w >> 2) & 15})
        word.Digits.append(static_cast<char>('0' + d));
    const int decimals = static_cast<int>(w & 3);
    if (decimals > 0)
        word.Digits.insert(word.Digits.size() - decimals, '.');
    return word;
}

// Maps a byte to an overload or start-up word. Any other byte gives nullptr, and the caller then
// decodes a number instead.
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

// Picks the quantity by set membership of the mode byte. The tables share no mode, so the order of
// the tests does not matter. A mode in none of them gets the bare "y/".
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

// Writes a prefix only for the listed modes; any other mode leaves out's prefix fields untouched.
// Mode 0 is both a volt mode and a milli mode, so it reads as mV. Mode 5 gets kilo here, which the
// caller may raise to mega.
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

// Assembles four bytes little-endian into a 32-bit pattern and reinterprets it as a float through
// memcpy. The top byte is cast to uint32 first, so its shift by 24 is done in unsigned arithmetic.
double FloatAt(QByteArrayView r, qsizetype i) {
    const std::uint32_t bits = ByteAt(r, i) | (ByteAt(r, i + 1) << 8) | (ByteAt(r, i + 2) << 16) |
                               (static_cast<std::uint32_t>(ByteAt(r, i + 3)) << 24);
    float f = 0.0F;
    std::memcpy(&f, &bits, sizeof f);
    return static_cast<double>(f);
}

// Little-endian. Example: bytes 0x34, 0x12 give 0x1234 = 4660.
int U16At(QByteArrayView r, qsizetype i) {
    return ByteAt(r, i) | (ByteAt(r, i + 1) << 8);
}

// Six digits after the point in scientific form; for example, 1234.5 gives "1.234500e+03". NaN and
// infinities give the error word instead.
QByteArray Scientific(double v) {
    if (!std::isfinite(v))
        return ErrorWord;
    std::array<char, 64> buf{};
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific, 6);
    return QByteArray(buf.data(), res.ptr - buf.data());
}

// Sets Failed as well as the error text. Several early returns below set only the text and leave
// Failed as it was.
void Fail(Decoded& out) {
    out.Text = ErrorWord;
    out.Failed = true;
}

}  // namespace

// Byte 1 is the mode, and bytes 2 and 3 are the value word. The overload test on byte 2 runs
// before the mode is looked at, so an overload reply gets neither a name nor a prefix.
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
    if (const char* word = OverloadWord(ByteAt(r, 2))) {
        out.Text = word;
        return;
    }
    const int mode = ByteAt(r, 1);
    MultimeterPrefix(mode, out);
    out.YName = MultimeterName(mode);
    const Word w = ReadWord(ByteAt(r, 2), ByteAt(r, 3));
    // In frequency mode a set sign bit switches the kilo prefix from MultimeterPrefix to mega, and
    // the digits are shown without a sign.
    if (mode == 5) {
        if (w.SignBit) {
            out.UnitPrefix = 'M';
            out.PrefixScale = 1e6;
        }
        out.Text = w.Digits;
        return;
    }
    // Example: a clear sign bit with digits "1.234" gives "-1.234".
    out.Text = (w.SignBit ? "+" : "-") + w.Digits;
}

// Unlike the multimeter frame, an overload here also marks the reading failed. Only the low six
// bits of byte 2 are compared, so its two top bits cannot hide an overload. Bit 4 of byte 4
// selects dBC over dBA.
void SoundLevelFrame(int, const DecodeInput& in, Decoded& out) {
    const QByteArrayView r = in.Reply;
    if (r.size() < 5) {
        out.Text = ErrorWord;
        return;
    }
    if (const char* word = OverloadWord(ByteAt(r, 2) & 63)) {
        out.Text = word;
        out.Failed = true;
        return;
    }
    out.YName = Bit(ByteAt(r, 4), 4) ? QStringLiteral("dBC") : QStringLiteral("dBA");
    const Word w = ReadWord(ByteAt(r, 2), ByteAt(r, 3));
    out.Text = (w.SignBit ? "+" : "-") + w.Digits;
}

// Bit 3 of byte 1 selects Fahrenheit. A clear bit 7 of byte 2 makes the value negative. Taking Bcd
// as a byte's packed-decimal value, bytes 0x12 and 0x34 give 12 × 10 + 34 / 10 = 123.4.
void ThermometerFrame(int, const DecodeInput& in, Decoded& out) {
    const QByteArrayView r = in.Reply;
    if (r.size() < 7) {
        out.Text = ErrorWord;
        return;
    }
    out.YName = Bit(ByteAt(r, 1), 3) ? QStringLiteral("t/°F") : QStringLiteral("t/°C");
    double v = Bcd(ByteAt(r, 3)) * 10 + Bcd(ByteAt(r, 4)) / 10.0;
    if (!Bit(ByteAt(r, 2), 7))
        v = -v;
    out.Text = Fixed(v, 1);
}

// Needs fourteen bytes, each carrying its own position 1..14 in its high nibble and display bits
// in its low nibble. A short reply, or any byte out of place, is rejected before a digit is read.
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
    // Each digit's pattern is matched against this table by index. The pattern 70 gives 'L', and a
    // pattern matching neither shows as '0'.
    static constexpr std::uint8_t kCodes[] = {111, 40, 93, 121, 58, 115, 119, 41, 127, 123};
    QByteArray text;
    if (Bit(byte1(2), 3))
        text.append('-');
    for (int k = 1; k <= 4; ++k) {
        // Digit k takes pattern bits 3..6 from the low nibble of byte 2k+1; shifting by three and
        // masking with 127 drops that byte's position nibble. Bits 0..2 come from byte 2k. Bit 3
        // of byte 2 is the minus sign.
        const int code = ((byte1(2 * k + 1) * 8) & 127) | (byte1(2 * k) & 7);
        char digit = '0';
        if (code == 70)
            digit = 'L';
        for (int d = 0; d < 10; ++d) {
            if (kCodes[d] == code)
                digit = static_cast<char>('0' + d);
        }
        text.append(digit);
        // The point after digit k is bit 3 of byte 2k+2, so only the first three digits can be
        // followed by one.
        if (k <= 3 && Bit(byte1(2 * k + 2), 3))
            text.append('.');
    }
    out.Text = text;
    // Each flag is one bit of its nibble; the others (diode, beep, HOLD, REL, battery) share
    // the nibbles and must not change the reading.
    const std::uint8_t b10 = byte1(10) & 15;
    const std::uint8_t b11 = byte1(11) & 15;
    const std::uint8_t b12 = byte1(12) & 15;
    const std::uint8_t b13 = byte1(13) & 15;
    // When several prefix bits are set, the last one in this list wins, because the loop
    // overwrites the earlier ones.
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
    // Temperature is the default name when no quantity bit is set; otherwise the first set bit in
    // this order decides.
    QString name = QStringLiteral("t/°C");
    if (Bit(b12, 2))
        name = QStringLiteral("R/ohm");
    else if (Bit(b12, 3))
        name = QStringLiteral("C/F");
    else if (Bit(b13, 1))
        name = QStringLiteral("f/Hz");
    else if (Bit(b13, 2))
        name = QStringLiteral("U/V");
    else if (Bit(b13, 3))
        name = QStringLiteral("I/A");
    out.YName = name;
}

// Needs exactly 14 bytes, and only each byte's low nibble carries data. One digit nibble above 9
// rejects the whole reply.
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
    // Example: range 2 with digits "01234" puts the point at 3, giving "012.34". Ranges 4..7 add
    // no point. Bit 3 of the same nibble is the sign.
    const int range = nib(7) & 7;
    if (range < 4)
        digits.insert(range + 1, '.');
    if (Bit(static_cast<std::uint8_t>(nib(7)), 3))
        digits.prepend('-');
    out.Text = digits;
    static constexpr const char16_t* kFunctions[] = {u"U/V",  u"I/mA",   u"I/A",  u"R/ohm", u"C/uF",
                                                     u"dB",   u"f/Hz",   u"P/W",  u"diode", u"t/°F",
                                                     u"t/°C", u"Counts", u"event"};
    // The low five bits of byte 6 index the table. Values 13..31 lie past its end and leave YName
    // as it was.
    const int function = ByteAt(r, 6) & 31;
    if (function < static_cast<int>(std::size(kFunctions)))
        out.YName = QString::fromUtf16(kFunctions[function]);
}

// The instrument number picks the layout. 107 gives RF/% with a second value, 108 gives lux or Fc,
// and 109 gives dBA or dBC. Any other number is read as pH or mV with a second value.
void TesFrame(int number, const DecodeInput& in, Decoded& out) {
    const QByteArrayView r = in.Reply;
    auto b = [&r](int i) { return ByteAt(r, i); };
    switch (number) {
        case 107: {
            if (r.size() <= 7)
                return Fail(out);
            out.YName = QStringLiteral("RF/%");
            // Bit 5 of byte 3 is the sign of the second value, so only bits 0..4 feed its BCD
            // tens.
            double t = Bcd(b(3) & 31) * 10 + Bcd(b(4)) / 10.0;
            if (Bit(b(3), 5))
                t = -t;
            out.Second = t;
            out.Recording = Bit(b(5), 7);
            // Bit 7 of byte 5 is the recording flag and is masked out of the BCD. A result above
            // 100 has 100 taken off.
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
            if (b(3) == 255) {
                out.Text = "OL";
                return;
            }
            // The range comes from bits 4..5 of byte 1, so it always indexes within the four-entry
            // tables. Example: range 1 with BCD 12 and 34 gives 1234 × 0.1 = 123.4. A result at or
            // past the range's limit, here 200, reads as 0.
            double v = Bcd(b(2)) * 100 + Bcd(b(3));
            static constexpr double kRanges[] = {20, 200, 2000, 20000};
            static constexpr double kFactors[] = {0.01, 0.1, 1, 10};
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
            // Bytes 1 and 2 are plain binary, not BCD. Example: 65 and 2 give 650 + 0.2 = 650.2.
            out.Text = Fixed(b(1) * 10 + b(2) / 10.0, 1);
            return;
        default: {
            if (r.size() < 8)
                return Fail(out);
            const bool ph = Bit(b(6), 0);
            out.YName = ph ? QStringLiteral("pH") : QStringLiteral("mV");
            out.Second = Bcd(b(4)) + Bcd(b(3)) / 100.0;
            out.Recording = Bit(b(7), 4);
            if (b(1) == 255 && b(2) == 255) {
                out.Text = "- - - -";
                return;
            }
            // Example: BCD 50 in byte 1 and 70 in byte 2 give 7 + 0.05 = 7.05. Bit 0 of byte 7
            // adds 10, and a pH above 80 has 80 taken off. The sign from bit 4 of byte 6 is
            // applied before mV readings are multiplied by 100.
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

// Each instrument number has its own frame, most starting with a fixed three-byte head. Numbers 49
// and 81 search for the head anywhere in the reply, so bytes before it are skipped; the others
// need it at byte 0.
void ProtocolFrame(int number, const DecodeInput& in, Decoded& out) {
    const QByteArrayView r = in.Reply;
    // True only when all three bytes lie inside the reply, so a negative or late position never
    // reads past the end.
    auto starts = [&r](qsizetype at, char a, char b, char c) {
        return at >= 0 && r.size() >= at + 3 && r[at] == a && r[at + 1] == b && r[at + 2] == c;
    };
    switch (number) {
        case 49: {
            const qsizetype at =
                r.indexOf(QByteArrayView("\x02\x09"
                                         "3"));
            if (at < 0 || r.size() < at + 7)
                return Fail(out);
            const QByteArrayView f = r.sliced(at);
            // Unsigned tenths, as the instrument sends them: below 0 °C it wraps.
            const double celsius = U16At(f, 5) / 10.0;
            // Quantity menu 0 shows the first value, 1 the temperature plus 273.15, and 2 the
            // plain temperature. Out-of-range choices are clamped, so 5 shows the temperature.
            const double values[] = {U16At(f, 3) / 10.0, celsius + 273.15, celsius};
            out.Text = Fixed(values[std::clamp(in.Menus.Quantity, 0, 2)], 1);
            out.Second = in.Menus.Celsius ? celsius : celsius + 273.15;
            return;
        }
        case 51:
            if (!starts(0, '\x02', '\x09', '3') || r.size() < 7)
                return Fail(out);
            out.Text = Shortest(U16At(r, 5));
            return;
        case 55: {
            if (!starts(0, '\x02', '\x0b', '3') || r.size() <= 6)
                return Fail(out);
            out.Text = Fixed(U16At(r, 3) / 100.0, 2);
            const double t = U16At(r, 5);  // unsigned, as the meter sends it
            const int unit = in.Menus.TemperatureUnit;
            // With unit 1 the tenths are shown as they are; with unit 2, 273.15 is added. Example:
            // 253 gives 25.3 or 298.45.
            out.Second = unit == 1 ? t / 10 : unit == 2 ? t / 10 + 273.15 : unit;
            return;
        }
        case 72: {
            // Only a frame of exactly 63 bytes is read. Channel is clamped to 1..13, and channel
            // k's float starts at byte 9 + 4(k - 1), so channel 13 uses bytes 57..60.
            if (r.size() != 63 || !starts(0, '\x02', '?', '3'))
                return Fail(out);
            const int k = std::clamp(in.Menus.Channel, 1, 13);
            out.Text = Scientific(FloatAt(r, 9 + 4 * (k - 1)));
            return;
        }
        case 81: {
            const qsizetype at = r.indexOf(QByteArrayView("\x02\x09<"));
            if (at < 0 || r.size() - at < 8)
                return Fail(out);
            const QByteArrayView f = r.sliced(at);
            // Example: bytes 3, 4 and 5 of 2, 10 and 1 give 20000 + 10 + 256 = 20266. Byte 6
            // becomes Second.
            out.Text = Shortest(ByteAt(f, 3) * 10000.0 + ByteAt(f, 4) + ByteAt(f, 5) * 256.0);
            out.Second = ByteAt(f, 6);
            return;
        }
        default: {
            if (r.size() != 9 || !starts(0, '\x02', '\x09', '<'))
                return Fail(out);
            // An exact 9999 fails the reading. Any other value is multiplied by the RangeScale
            // menu value.
            const double v = FloatAt(r, 3);
            if (v == 9999.0)
                return Fail(out);
            out.Text = Shortest(v * in.Menus.RangeScale);
            return;
        }
    }
}

void EcologFrame(int, const DecodeInput& in, Decoded& out) {
    const QByteArrayView r = in.Reply;
    if (r.size() < 2 || ByteAt(r, 0) != 235 || ByteAt(r, 1) != 144) {
        out.Text = ErrorWord;
        return;
    }
    auto b = [&r](int i) { return static_cast<double>(ByteAt(r, i)); };
    double v = 0.0;
    // Input picks the byte and its conversion; an Input outside 0..6 shows 0.00. Example for input
    // 0: byte 128 gives 128 × 5 / 256 = 2.50.
    switch (in.Menus.Input) {
        case 0:
            v = b(2) * 5 / 256;
            break;
        case 1:
            v = b(3) * 5 / 256;
            break;
        case 2:
            v = b(4) * 5000 / 256;
            break;
        case 3:
            v = 80 - 0.7054 * b(6) + 0.0025 * b(6) * b(6) - 0.000004 * b(6) * b(6) * b(6);
            break;
        case 4:
            v = b(7) * 152 / 256 - 25;
            break;
        case 5:
            v = b(8) * 304.4 / 256 + 790.8;
            break;
        case 6:
            // Bytes below 34 give the floor of 52. Example: byte 42 gives 52 + 20 × log10(10) =
            // 72.
            v = b(9) < 34 ? 52 : 52 + 20 * std::log10(b(9) - 32);
            break;
        default:
            break;
    }
    out.Text = Fixed(v, 2);
}

// An answer that is not 13 bytes long, or whose fixed bytes differ, gives the neutral scale 1. For
// function 5, ranges 0 and 1 give 1, ranges 2..4 give 1000, and ranges 5 and up give 1e6.
double Dm450RangeScale(QByteArrayView answer) {
    if (answer.size() != 13 || ByteAt(answer, 0) != 2 || ByteAt(answer, 1) != 13 ||
        ByteAt(answer, 2) != '2' || ByteAt(answer, 4) != 1)
        return 1.0;
    const int function = ByteAt(answer, 5);
    const int range = ByteAt(answer, 6);
    if (function == 1 || function == 2)
        return range == 1 ? 0.001 : 1.0;
    if (function == 3 || function == 4)
        return range > 4 ? 1.0 : 0.001;
    if (function == 5)
        return range >= 5 ? 1e6 : range < 2 ? 1.0 : 1000.0;
    return 1.0;
}

}  // namespace velora::acquisition::decoders
