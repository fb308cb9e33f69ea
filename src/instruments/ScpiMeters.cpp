// Instruments that answer a query with one number text (IEEE 488.2 style): multimeters and
// function generators.

#include <cmath>

#include "instruments/DecoderFunctions.h"
#include "instruments/DecoderParts.h"

namespace velora::instruments::decoders {

using namespace acquisition;

void Keithley(int, const DecodeInput& in, Decoded& out) {
    constexpr double kOverflow = 1e37;  // the meter shows overload as 9.9e37
    const std::optional<double> v = ReadStrictNumber(in.Reply);
    out.Text =
        v && std::fabs(*v) <= kOverflow ? in.Reply.trimmed().toByteArray() : QByteArray(ErrorWord);
}

void DeletePrompt(int, const DecodeInput& in, Decoded& out) {
    out.Text = DeleteFirst(in.Reply, "=>");
    // The Fluke 45 answers "+1E+9" (or "-1E+9") while its display shows overload: no reading.
    const QByteArray value = out.Text.trimmed();
    if (value == "+1E+9" || value == "-1E+9") {
        out.Text = "OL";
        out.Failed = true;
    }
}

void Hameg8130(int, const DecodeInput& in, Decoded& out) {
    out.Text = in.Reply.size() > 4 ? DeleteLeading(in.Reply, 4) : in.Reply.toByteArray();
}

void MilliScaled(int, const DecodeInput& in, Decoded& out) {
    out.Text = in.Reply.toByteArray();
    out.PrefixScale = 1e-3;
}

void NoSpaces(int, const DecodeInput& in, Decoded& out) {
    out.Text = RemoveSpaces(in.Reply);
}

}  // namespace velora::instruments::decoders
