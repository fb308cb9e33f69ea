// The interface boxes' framed protocol: STX, length, command, then little-endian words or floats.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "acquisition/ReplyNormalising.h"
#include "core/AppState.h"
#include "core/Codes.h"
#include "instruments/DecoderFunctions.h"
#include "instruments/DecoderParts.h"
#include "instruments/InstrumentTable.h"
#include "instruments/StartStepRows.h"
#include "instruments/TerminalPlans.h"

namespace velora::instruments::decoders {

using namespace acquisition;

namespace {

double FloatAt(QByteArrayView r, qsizetype i) {
    // The four bytes are read least significant first; the top byte is widened to 32 bits before
    // its shift so that its high bit lands in bit 31 of an unsigned value.
    const std::uint32_t bits = ByteAt(r, i) | (ByteAt(r, i + 1) << 8) | (ByteAt(r, i + 2) << 16) |
                               (static_cast<std::uint32_t>(ByteAt(r, i + 3)) << 24);
    float f = 0.0F;
    // memcpy reinterprets the bit pattern as a float without breaking aliasing rules.
    std::memcpy(&f, &bits, sizeof f);
    return static_cast<double>(f);
}

int U16At(QByteArrayView r, qsizetype i) {
    return ByteAt(r, i) | (ByteAt(r, i + 1) << 8);
}

QByteArray Scientific(double v) {
    // Non-finite values become ErrorWord; the rest get six fraction digits, e.g. 0.0125 gives
    // "1.250000e-02".
    if (!std::isfinite(v))
        return ErrorWord;
    std::array<char, 64> buf{};
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific, 6);
    return QByteArray(buf.data(), res.ptr - buf.data());
}

}  // namespace

void ProtocolFrame(int number, const DecodeInput& in, Decoded& out) {
    const QByteArrayView r = in.Reply;
    // True when the three bytes from at match; a negative at, or a reply too short for them, gives
    // false.
    auto starts = [&r](qsizetype at, char a, char b, char c) {
        return at >= 0 && r.size() >= at + 3 && r[at] == a && r[at + 1] == b && r[at + 2] == c;
    };
    switch (number) {
        case 49: {
            // The frame may start anywhere in the reply, and it needs 7 bytes from its start for
            // the words at offsets 3 and 5.
            const qsizetype at =
                r.indexOf(QByteArrayView("\x02\x09"
                                         "3"));
            if (at < 0 || r.size() < at + 7)
                return Fail(out);
            const QByteArrayView f = r.sliced(at);
            // Unsigned tenths, as the instrument sends them: below 0 °C it wraps.
            const double celsius = U16At(f, 5) / 10.0;
            // Quantity 0 is the first word in tenths, 1 Kelvin and 2 Celsius; clamp keeps any
            // other menu value inside the array. Example: word bytes FA 00 give 25.0 °C and 298.15
            // K.
            const double values[] = {U16At(f, 3) / 10.0, celsius + 273.15, celsius};
            out.Text = Fixed(values[std::clamp(in.Menus.Quantity, 0, 2)], 1);
            out.Second = in.Menus.Celsius ? celsius : celsius + 273.15;
            return;
        }
        case 51:
            // This frame must start at byte 0, and the word at offset 5 is reported unscaled.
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
            // Unit 1 gives tenths of °C and unit 2 adds 273.15; any other unit value is stored
            // itself as the second value.
            out.Second = unit == 1 ? t / 10 : unit == 2 ? t / 10 + 273.15 : unit;
            return;
        }
        case 72: {
            if (r.size() != 63 || !starts(0, '\x02', '?', '3'))
                return Fail(out);
            // Channels 1..13 are floats at 4-byte steps from offset 9, e.g. channel 3 at 17;
            // channel 13 at 57 ends at byte 60, inside the 63-byte frame.
            const int k = std::clamp(in.Menus.Channel, 1, 13);
            out.Text = Scientific(FloatAt(r, 9 + 4 * (k - 1)));
            return;
        }
        case 81: {
            const qsizetype at = r.indexOf(QByteArrayView("\x02\x09<"));
            if (at < 0 || r.size() - at < 8)
                return Fail(out);
            const QByteArrayView f = r.sliced(at);
            // Example: bytes 02 10 01 at offsets 3..5 give 20000 + 16 + 256 = 20272.
            out.Text = Shortest(ByteAt(f, 3) * 10000.0 + ByteAt(f, 4) + ByteAt(f, 5) * 256.0);
            out.Second = ByteAt(f, 6);
            return;
        }
        default: {
            if (r.size() != 9 || !starts(0, '\x02', '\x09', '<'))
                return Fail(out);
            const double v = FloatAt(r, 3);
            // 9999.0 in the float field means no reading, so the point fails rather than being
            // scaled.
            if (v == 9999.0)
                return Fail(out);
            out.Text = Shortest(v * in.Menus.RangeScale);
            return;
        }
    }
}

double Dm450RangeScale(QByteArrayView answer) {
    // Any answer that is not the 13-byte frame with these header bytes leaves readings unscaled at
    // 1.0.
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

}  // namespace velora::instruments::decoders

namespace velora::instruments::start {

namespace {

constexpr std::uint16_t kEngSweep = 35;
constexpr std::uint16_t kGeneratorScan = 38;
constexpr std::uint16_t kGeneratorSweep = 43;
constexpr std::uint16_t kSoundSweep = 44;
constexpr std::uint8_t kFrame150 = 150;
constexpr std::uint8_t kFrame149 = 149;
constexpr std::uint8_t kFrame161 = 161;
constexpr double kRm3FirmwareS1 = 1.1;

bool Histogram(const StartStepContext& c) {
    // True only when the store's graph style is counting, the only case in which most counters get
    // a start command.
    return c.State.Store.GraphStyle == core::GraphStyleCounting;
}

}  // namespace

void Counter(StartStepContext& c) {
    const int n = c.Number();
    // Number 100 is set up and started whatever the graph style.
    if (n == 100) {
        CountingHistogramSetUp(c.State);
        c.Send("S1");
        return;
    }
    if (!Histogram(c))
        return;
    CountingHistogramSetUp(c.State);
    switch (n) {
        case 14:
            c.Send("S");
            break;
        case 18:
            // Firmware below 1.1 takes the lowercase "s".
            c.Send(c.State.Serial.Probe.ProbeVersion < kRm3FirmwareS1 ? "s" : "S1");
            break;
        case 19:
            c.Query("R");
            break;
        case 98:
            c.Send("S2");
            break;
        case 51:
            c.Send(BuildFrame(kFrame150));
            // Frame 149 follows frame 150 after a 100 ms pause.
            c.Pause(100);
            c.Send(BuildFrame(kFrame149));
            break;
        default:  // 8, 23, 39
            c.Send("D");
            break;
    }
}

void SweepAndGenerator(StartStepContext& c) {
    const int n = c.Number();
    const auto kind = c.State.Run.AcquisitionKind;
    // Number 40 sweeps under the sound-sweep kind and every other number under the generator-sweep
    // kind.
    const bool sweep = (n == 40 && kind == kSoundSweep) || (n != 40 && kind == kGeneratorSweep);
    if (n != 81) {
        if (sweep && c.Settings.MeasureSound)
            c.State.Store.XName = QStringLiteral("f/Hz");
        return;
    }
    if (kind == kGeneratorScan) {
        c.State.Store.XName = QStringLiteral("f/Hz");
        c.Send(BuildFrame(kFrame161));
    } else {
        c.HeadingAfterY(QStringLiteral("mic"));
    }
}

void EnergyMeter(StartStepContext& c) {
    struct Pick {
        int Frame;
        int Decimals;
    };
    // 0, 4, 7, 10 and 11 leave the axes.
    static constexpr Pick kPicks[] = {{0, 0}, {7, 1}, {8, 2}, {12, 2}, {0, 0}, {12, 2}, {9, 1},
                                      {0, 0}, {5, 1}, {4, 1}, {0, 0},  {0, 0}, {4, 1},  {4, 1}};
    const int f = c.Settings.FunctionChoice;
    // A choice outside the table or with Frame 0 sends nothing. Example: choice 3 sends frame 12
    // and sets two y decimals.
    if (f >= 0 && f < static_cast<int>(std::size(kPicks)) && kPicks[f].Frame > 0) {
        c.Frame(kPicks[f].Frame);
        c.YDecimals(kPicks[f].Decimals);
    }
    // The sweep check runs after the pick, so frame 6 goes out last.
    if (c.State.Run.AcquisitionKind == kEngSweep) {
        c.State.Store.XName = QStringLiteral("t1/°C");
        c.Frame(6);
    }
}

}  // namespace velora::instruments::start

namespace velora::instruments::send {

void ProtocolQuery(const TerminalSendInput&, TerminalPlan& plan) {
    // The command field's text is ignored; the plan is one fixed frame.
    plan.Steps = {SendStep(BuildFrame(128))};
}

void ProtocolAll(const TerminalSendInput&, TerminalPlan& plan) {
    plan.Steps = {SendStep(BuildFrame(149))};
}

}  // namespace velora::instruments::send

namespace velora::instruments {

QByteArray BuildFrame(std::uint8_t command, QByteArrayView data) {
    constexpr qsizetype kMaxData = 250;
    // Capping the data at 250 bytes keeps the length byte, data + 5, at most 255.
    data = data.first(std::min(data.size(), kMaxData));
    QByteArray frame;
    frame.append(acquisition::Stx);
    // The length counts STX, itself, the command, the checksum and ETX besides the data, e.g. 3
    // data bytes give 8.
    frame.append(static_cast<char>(data.size() + 5));
    frame.append(static_cast<char>(command));
    frame.append(data.data(), data.size());
    unsigned sum = 0;
    for (const char c : frame)
        sum += static_cast<std::uint8_t>(c);
    sum += static_cast<std::uint8_t>(acquisition::Etx);
    // The outer modulo turns a sum already divisible by 256 into a checksum of 0 instead of 256.
    frame.append(static_cast<char>((256 - sum % 256) % 256));
    frame.append(acquisition::Etx);
    return frame;
}

}  // namespace velora::instruments
