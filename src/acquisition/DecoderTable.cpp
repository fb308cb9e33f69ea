/*
 * Sends a reply to the decoder function named in the instrument table's row; rows with no decoder
 * pass the reply through as text. ParseReading then turns the decoded text into a number. A chosen
 * sensor's y text replaces the decoder's y name before the number is read.
 */
#include "acquisition/DecoderTable.h"

#include <vector>

#include "core/text/NumberRead.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

namespace {

// The numbers whose rows name a decoder, ascending.
const std::vector<int>& NumbersWithDecoder() {
    // Built once on first use by scanning rows 1 to HighestRow, so DecodedNumbers is ascending and
    // always returns views of the same vector.
    static const std::vector<int> numbers = [] {
        std::vector<int> n;
        for (int number = 1; number <= instruments::HighestRow; ++number) {
            if (instruments::Instrument(number).Decode != nullptr)
                n.push_back(number);
        }
        return n;
    }();
    return numbers;
}

}  // namespace

std::optional<double> ReadStrictNumber(QByteArrayView text) {
    return core::text::ReadNumber(
        std::string_view(text.data(), static_cast<std::size_t>(text.size())),
        core::text::DecimalComma::Accepted);
}

bool HasDecoder(int number) {
    return instruments::Instrument(number).Decode != nullptr;
}

std::span<const int> DecodedNumbers() {
    return NumbersWithDecoder();
}

Decoded DecodeReply(int number, const DecodeInput& in) {
    Decoded out;
    if (const instruments::DecoderFn decode = instruments::Instrument(number).Decode)
        decode(number, in, out);
    else
        out.Text = in.Reply.toByteArray();
    // The sensor's text replaces only a y name the decoder gave. When the decoder gave none, it
    // stays unset.
    if (out.YName && in.Menus.SensorChosen)
        out.YName = in.Menus.SensorYText;
    return out;
}

ParsedReading ParseReading(int number, const DecodeInput& in, double pointCount) {
    ParsedReading p;
    p.Decoding = DecodeReply(number, in);
    Decoded& d = p.Decoding;
    // In simulation the value is the point count and the second value is one more, whatever the
    // reply says: 4 points give 4 and 5.
    if (in.Simulation) {
        p.Value = pointCount;
        d.Second = pointCount + 1.0;
        d.PrefixScale = 1.0;
        d.YName.reset();  // a simulated reply says nothing about the quantity
        return p;
    }
    const std::optional<double> v = ReadStrictNumber(d.Text);
    p.Value = v.value_or(0.0);
    // The reading fails when the text does not convert or the decoder marked it failed; an
    // unconvertible text leaves Value at 0.
    p.Failed = !v || d.Failed;
    return p;
}

}  // namespace velora::acquisition
