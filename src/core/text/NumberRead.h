#pragma once
// The one strict reader of number texts: instrument replies, file fields, typed and pasted
// numbers all go through it, so that they agree on what a number looks like.

#include <QStringView>
#include <optional>
#include <string_view>

namespace velora::core::text {

// Whether a comma counts as the decimal point (numbers typed by the user, instrument replies)
// or is no part of a number (file fields, where it may be the separator).
enum class DecimalComma { Refused, Accepted };

// A number: optional blanks (space, tab) before and after, at most one sign, digits with at
// most one point (and at least one digit), an optional exponent ("E" or "e", an optional sign,
// digits). Anything else gives none: an empty text, "+-1", "1 5", "inf", "nan", hex, trailing
// text, and a value beyond the range of a double.
std::optional<double> ReadNumber(std::string_view text, DecimalComma comma = DecimalComma::Refused);
// The number most files hold, read without the library: an optional sign and at most 15
// digits with at most one point (at least one digit), at first. Its value is the double
// from_chars reads. The end of it, or nullptr when no such number stands there or it has more
// digits; an exponent, a second point or any other character after it is left to the caller.
struct PlainDecimal {
    double Value = 0.0;
    int Decimals = 0;  // the digits after the point
};
const char* ScanPlainDecimal(const char* first, const char* end, PlainDecimal& number);

// The same for a text; a character outside ASCII gives none.
std::optional<double> ReadNumber(QStringView text, DecimalComma comma = DecimalComma::Refused);

}  // namespace velora::core::text
