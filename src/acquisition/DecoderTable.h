#pragma once
// The reply decoder of every catalogue number that has one, and the conversion of a reply into
// a reading.

#include <QByteArrayView>
#include <optional>
#include <span>

#include "acquisition/Decoded.h"

namespace velora::acquisition {

// A reply's number as core::text::ReadNumber reads it, the comma counting as the point.
std::optional<double> ReadStrictNumber(QByteArrayView text);

// Runs the number's decoder; numbers without one hand the reply on as it is. A chosen sensor's
// y text replaces the y name a decoder found.
Decoded DecodeReply(int number, const DecodeInput& in);

// True when the number has a decoder of its own.
bool HasDecoder(int number);
// The numbers that have a decoder, ascending.
std::span<const int> DecodedNumbers();

struct ParsedReading {
    double Value = 0.0;  // before the prefix scale and the calibration
    bool Failed = false;
    Decoded Decoding;
};

// Decodes and reads the number; a text that does not read is 0 and failed. In simulation the
// value is pointCount and the second value pointCount + 1.
ParsedReading ParseReading(int number, const DecodeInput& in, double pointCount = 0.0);

}  // namespace velora::acquisition
