// Hand-held meters and loggers that send their channels as fields, or as a fixed frame of digit
// fields (the oxygen, light and wind meters), and the Ecolog's byte frame.

#include <algorithm>
#include <cmath>

#include "instruments/DecoderFunctions.h"
#include "instruments/DecoderParts.h"

namespace velora::instruments::decoders {

using namespace acquisition;

void HandHeld62(int, const DecodeInput& in, Decoded& out) {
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
    out.Text = FieldAt(f, std::max(in.Menus.Channel, 1));
    out.Second = ReadField(FieldAt(f, 3));
}

void ActiveFunction(int, const DecodeInput& in, Decoded& out) {
    out.Text = SimulatedField(in, Fields(in.Reply), std::max(in.Menus.Channel, 1));
}

void Thermometer4(int, const DecodeInput& in, Decoded& out) {
    const QList<QByteArray> f = Fields(in.Reply);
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
    if (r.isEmpty()) {
        out.Text = "no data";
        out.Failed = true;
        return;
    }
    if (r[0] != '\x02' || r.size() <= 14) {
        out.Text = in.Simulation ? QByteArray("simulation") : QByteArray(ErrorWord);
        out.Failed = !in.Simulation;
        return;
    }
    static constexpr std::pair<int, const char*> kUnits[] = {
        {0, "y/"},    {3, "%"},       {6, "%O2"},     {8, "m/s"},  {9, "Knots"},
        {10, "km/h"}, {11, "ft/min"}, {12, "mile/h"}, {15, "Lux"}, {16, "Ft-cd"}};
    if (const auto code = ReadStrictNumber(Mid1(r, 4, 2))) {
        for (const auto& [n, name] : kUnits) {
            if (n == *code)
                out.YName = QString::fromLatin1(name);
        }
    }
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
    const char sign = r[1];
    if (sign == '1' || sign == '3')
        value.prepend('-');
    out.Text = value;
    if (auto second = ReadStrictNumber(withPoint(Mid1(r, 8, 4), r[5])))
        out.Second = sign == '2' || sign == '3' ? -*second : *second;
}

void EcologFrame(int, const DecodeInput& in, Decoded& out) {
    const QByteArrayView r = in.Reply;
    if (r.size() < 2 || ByteAt(r, 0) != 235 || ByteAt(r, 1) != 144) {
        out.Text = ErrorWord;
        return;
    }
    auto b = [&r](int i) { return static_cast<double>(ByteAt(r, i)); };
    double v = 0.0;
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
            v = b(9) < 34 ? 52 : 52 + 20 * std::log10(b(9) - 32);
            break;
        default:
            break;
    }
    out.Text = Fixed(v, 2);
}

}  // namespace velora::instruments::decoders
