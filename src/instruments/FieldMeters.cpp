// Hand-held meters and loggers that send their channels as fields, or as a fixed frame of digit
// fields (the oxygen, light and wind meters), and the Ecolog's byte frame.

#include <algorithm>
#include <cmath>

#include "core/AppState.h"
#include "core/Codes.h"
#include "graph/RunAxes.h"
#include "instruments/DecoderFunctions.h"
#include "instruments/DecoderParts.h"
#include "instruments/StartStepRows.h"
#include "instruments/TerminalPlans.h"

namespace velora::instruments::decoders {

using namespace acquisition;

void HandHeld62(int, const DecodeInput& in, Decoded& out) {
    // With QueryIsR, the raw reply is the text and Second stays untouched.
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
    // A channel below 1 reads field 1. The text is not checked, while Second is parsed from field
    // 3.
    out.Text = FieldAt(f, std::max(in.Menus.Channel, 1));
    out.Second = ReadField(FieldAt(f, 3));
}

void ActiveFunction(int, const DecodeInput& in, Decoded& out) {
    // A channel below 1 reads field 1; in simulation the text is the channel number itself.
    out.Text = SimulatedField(in, Fields(in.Reply), std::max(in.Menus.Channel, 1));
}

void Thermometer4(int, const DecodeInput& in, Decoded& out) {
    const QList<QByteArray> f = Fields(in.Reply);
    // Clamping keeps channel 0 on field 1 and any channel above 4 on field 4.
    out.Text = FieldText(FieldAt(f, std::clamp(in.Menus.Channel, 1, 4)));
}

void Braces(int, const DecodeInput& in, Decoded& out) {
    QByteArray t = in.Reply.toByteArray();
    if (t.startsWith('{'))
        t[0] = ' ';
    t.replace("}{", ",");
    t.replace('}', ' ');
    const QList<QByteArray> f = Fields(t);
    out.Text = in.Simulation ? SimulatedField(in, f, 1) : FieldText(FieldAt(f, 1));
}

void FramedMeterText(int, const DecodeInput& in, Decoded& out) {
    const QByteArrayView r = in.Reply;
    // An empty reply is a failure with its own text, apart from a malformed frame.
    if (r.isEmpty()) {
        out.Text = "no data";
        out.Failed = true;
        return;
    }
    // A frame must start with STX and be longer than 14 bytes; in simulation a bad frame is not a
    // failure.
    if (r[0] != '\x02' || r.size() <= 14) {
        out.Text = in.Simulation ? QByteArray("simulation") : QByteArray(ErrorWord);
        out.Failed = !in.Simulation;
        return;
    }
    static constexpr std::pair<int, const char*> kUnits[] = {
        {0, "y/"},    {3, "%"},       {6, "%O2"},     {8, "m/s"},  {9, "Knots"},
        {10, "km/h"}, {11, "ft/min"}, {12, "mile/h"}, {15, "Lux"}, {16, "Ft-cd"}};
    // The two-character code from position 4 names the axis. An unknown or unreadable code leaves
    // YName unchanged.
    if (const auto code = ReadStrictNumber(Mid1(r, 4, 2))) {
        for (const auto& [n, name] : kUnits) {
            if (n == *code)
                out.YName = QString::fromLatin1(name);
        }
    }
    // The digit character gives the places after the point, 1 to 3: "1234" with '2' becomes
    // "12.34". A '0', any other character, or too few digits leave the value without a point.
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
    // Sign '1' or '3' negates the main value, and '2' or '3' the second, so '3' negates both.
    const char sign = r[1];
    if (sign == '1' || sign == '3')
        value.prepend('-');
    out.Text = value;
    // The second value is four characters from position 8, with its decimals taken from r[5]. If
    // it does not read as a number, Second stays unset.
    if (auto second = ReadStrictNumber(withPoint(Mid1(r, 8, 4), r[5])))
        out.Second = sign == '2' || sign == '3' ? -*second : *second;
}

void EcologFrame(int, const DecodeInput& in, Decoded& out) {
    const QByteArrayView r = in.Reply;
    // Both header bytes must match before any channel byte is read.
    if (r.size() < 2 || ByteAt(r, 0) != 235 || ByteAt(r, 1) != 144) {
        out.Text = ErrorWord;
        return;
    }
    auto b = [&r](int i) { return static_cast<double>(ByteAt(r, i)); };
    double v = 0.0;
    // Input selects the byte and formula. Input 0 with byte 2 at 128 gives 128 * 5 / 256 = 2.50;
    // input 4 with byte 7 at 128 gives 76 - 25 = 51.00. An unknown input gives 0.00.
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
            // Bytes below 34 give the floor of 52; byte 42 gives 52 + 20 * log10(10) = 72.
            v = b(9) < 34 ? 52 : 52 + 20 * std::log10(b(9) - 32);
            break;
        default:
            break;
    }
    out.Text = Fixed(v, 2);
}

}  // namespace velora::instruments::decoders

namespace velora::instruments::start {

namespace {

constexpr int kLightMeter = 58;
constexpr int kFluke867 = 64;
constexpr int kAnemometer = 65;
constexpr int kTemperatureMeter = 62;
constexpr int kConductivityMeter = 67;
constexpr int kPhMvMeter = 68;
constexpr int kManometer = 96;
constexpr int kO2Meter = 129;
constexpr std::uint16_t kLoggerSeries = 40;

// "t/°C" or "t/°F" from the unit character of a reply; empty when it names no unit.
QString TemperatureHeading(char unit) {
    // Both the digit code and the letter are accepted. Any other character gives an empty name, so
    // HeadingOfSecond adds nothing.
    if (unit == '1' || unit == 'C')
        return QStringLiteral("t/°C");
    if (unit == '2' || unit == 'F')
        return QStringLiteral("t/°F");
    return {};
}

// The name of the second value a meter sends: the framed meters' third character, the Fluke's
// second field's unit, the temperature of the pH meters.
QString SecondValueName(int number, const QByteArray& reply) {
    // Number 31 and the light and wind meters name their second value by the reply's third
    // character; a reply shorter than 3 gives no name.
    if (number == 31 || number == kLightMeter || number == kAnemometer)
        return reply.size() >= 3 ? TemperatureHeading(reply[2]) : QString();
    if (number == kFluke867) {
        const QList<QByteArray> fields = reply.split('\r');
        // A reply starting with "0\r" carries a leading field, so the second value is the third
        // CR-separated field instead of the second.
        const qsizetype second = reply.startsWith("0\r") ? 2 : 1;
        if (fields.size() <= second)
            return {};
        QByteArray field = fields[second];
        // Leading control characters and blanks are dropped. The unit is the text after the first
        // blank, with all blanks removed, so "12.3 mV" gives "mV"; a field with no blank gives no
        // name.
        while (!field.isEmpty() && static_cast<std::uint8_t>(field.front()) <= ' ')
            field.remove(0, 1);
        const qsizetype space = field.indexOf(' ');
        return space < 0 ? QString() : QString::fromLatin1(field.mid(space).replace(" ", ""));
    }
    // Every other number names its second value t/°C.
    return QStringLiteral("t/°C");
}

}  // namespace

void HeadingOfSecond(StartStepContext& c, int number, const QByteArray& reply) {
    const QString name = SecondValueName(number, reply);
    // An empty name adds no heading.
    if (!name.isEmpty())
        c.HeadingAfterY(name);
}

void SecondValueMeters(StartStepContext& c) {
    const int n = c.Number();
    // Pending input is flushed first, so the decoded reply is a fresh one. The Fluke is asked with
    // its query command, and the others are only read.
    c.Flush();
    const auto reply = n == kFluke867 ? c.QueryWithQueryCommand() : c.Receive();
    // The frame checks read c.YName only after a successful Decode. For the light meter, "Lux"
    // gives frame 9 and any other name frame 4.
    if (!c.Decode(reply))
        return;
    if (n == 31 && c.YName() == QStringLiteral("%O2"))
        c.Frame(4);
    if (n == kLightMeter)
        c.Frame(c.YName() == QStringLiteral("Lux") ? 9 : 4);
    if (n == kAnemometer)
        c.Frame(4);
    HeadingOfSecond(c, n, *reply);
}

void HandheldChannel(StartStepContext& c) {
    const int n = c.Number();
    const auto kind = c.State.Run.AcquisitionKind;
    QByteArray& query = c.State.Serial.Apparatus.queryCommand;
    // Numbers 128 and 138 are fixed to lux on channel 1 with one decimal, without the mode query.
    if (n == 128 || n == 138) {
        query = "D";
        c.Frame(6);
        c.SetYName(QStringLiteral("lx"));
        c.Menus.Channel = 1;
        c.YDecimals(1);
        return;
    }
    // The manometer is set up only for timed and multi-value acquisitions; other kinds leave
    // everything as it was.
    if (n == kManometer && kind != core::AcquireTimedReading && kind != core::AcquireMultiValue)
        return;
    // The temperature meter and manometer switch their query to "R" only for timed readings; every
    // other meter reaching here uses "D".
    if (n == kTemperatureMeter || n == kManometer) {
        if (kind == core::AcquireTimedReading)
            query = "R";
    } else {
        query = "D";
    }
    // The O2 meter in a multi-value acquisition is fixed to mg/L without asking its mode.
    if (n == kO2Meter && kind == core::AcquireMultiValue) {
        c.SetYName(QStringLiteral("mg/L"));
        c.Frame(6);
        return;
    }
    // The first character of the answer to "F" chooses the axis name, channel, frame and decimals
    // below. No answer leaves the rest of the setup unchanged.
    const auto reply = c.Query("F");
    if (!reply)
        return;
    const char first = reply->front();
    // Channel and Frame act only when positive, and Decimals only when not negative, so 0 or -1
    // keeps the current setting.
    struct Choice {
        char Key;
        const char16_t* YName;
        int Channel;
        int Frame;
        int Decimals;
    };
    const auto apply = [&c](const Choice& ch) {
        c.SetYName(QString::fromUtf16(ch.YName));
        if (ch.Channel > 0)
            c.Menus.Channel = ch.Channel;
        if (ch.Frame > 0)
            c.Frame(ch.Frame);
        if (ch.Decimals >= 0)
            c.YDecimals(ch.Decimals);
    };
    // The first entry whose Key matches wins. With no match, other is applied, or nothing when it
    // is null.
    const auto choose = [&](std::span<const Choice> list, const Choice* other) {
        for (const Choice& ch : list) {
            if (ch.Key == first) {
                apply(ch);
                return;
            }
        }
        if (other)
            apply(*other);
    };
    switch (n) {
        case kTemperatureMeter:
            // '1', '3' and '5' mean Celsius; any other character gives Fahrenheit.
            c.SetYName(first == '1' || first == '3' || first == '5' ? QStringLiteral("t/°C")
                                                                    : QStringLiteral("t/°F"));
            c.Frame(4);
            break;
        case kConductivityMeter: {
            static constexpr Choice kList[] = {{'1', u"uS", 1, 4, -1},   {'2', u"uS", 1, 4, -1},
                                               {'3', u"mg/L", 2, 4, -1}, {'4', u"mg/L", 2, 4, -1},
                                               {'5', u"t/°C", 3, 4, -1}, {'6', u"t/°F", 3, 4, -1}};
            static constexpr Choice kOther = {' ', u"uS", 1, 4, -1};
            // An unknown mode character falls back to uS on channel 1.
            choose(kList, &kOther);
            if (kind == core::AcquireTimedReading)
                c.HeadingAfterY(QStringLiteral("t/°C"));
            break;
        }
        case kPhMvMeter: {
            // Frame 4 is set first, so the temperature entries, whose frame is 0, keep it. pH sets
            // frame 1 and two decimals, mV frame 3, and an unknown character falls back to pH.
            c.Frame(4);
            static constexpr Choice kList[] = {{'1', u"pH", 1, 1, 2},
                                               {'2', u"mV", 2, 3, -1},
                                               {'3', u"t/°C", 3, 0, -1},
                                               {'4', u"t/°F", 4, 0, -1}};
            choose(kList, &kList[0]);
            if (kind == core::AcquireTimedReading)
                c.HeadingAfterY(QStringLiteral("t/°C"));
            break;
        }
        case kO2Meter: {
            static constexpr Choice kList[] = {{'1', u"mg/L", 1, 17, -1},
                                               {'2', u"%", 1, 7, -1},
                                               {'3', u"hPa", 2, 6, -1},
                                               {'4', u"°C", 3, 4, -1}};
            // Frame 4 stays when the answer matches no entry, since this list has no fallback.
            c.Frame(4);
            choose(kList, nullptr);
            break;
        }
        default: {  // 96
            // Channel 0 in these entries leaves the channel unchanged, and an unknown mode changes
            // nothing.
            static constexpr Choice kList[] = {
                {'1', u"P/hPa", 0, 6, -1}, {'2', u"P/psi", 0, 17, -1}, {'3', u"P/mmHg", 0, 6, -1}};
            choose(kList, nullptr);
            break;
        }
    }
}

void Ecolog(StartStepContext& c) {
    static constexpr const char16_t* kNames[] = {u"U/V",  u"U/V",    u"E/lux", u"t/°C",
                                                 u"RF/%", u"P/mbar", u"L/dB"};
    const int f = c.Settings.FunctionChoice;
    // A FunctionChoice outside the seven names leaves YName unchanged.
    if (f >= 0 && f < static_cast<int>(std::size(kNames)))
        c.SetYName(QString::fromUtf16(kNames[f]));
    // When AcquisitionKind is kLoggerSeries and channels are chosen, each channel becomes a
    // heading from column 2 on, and the first channel's name replaces the function's name.
    if (c.State.Run.AcquisitionKind == kLoggerSeries && !c.Settings.LoggerChannels.isEmpty()) {
        const QStringList& channels = c.Settings.LoggerChannels;
        for (int i = 0; i < channels.size(); ++i)
            c.Result.Headings.push_back({i + 2, channels[i], -1});
        c.SetYName(channels.front());
    }
}

}  // namespace velora::instruments::start

namespace velora::instruments::send {

void EcologRequest(const TerminalSendInput&, TerminalPlan& plan) {
    // The whole request is a single send step of three bytes.
    plan.Steps = {SendStep(acquisition::ByteList({0xEB, 0x92, 0xAA}))};
}

}  // namespace velora::instruments::send
