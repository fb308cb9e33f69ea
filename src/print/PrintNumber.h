#pragma once
// The number texts of the data printout: fixed, exponent, or a mantissa with an SI prefix letter,
// so that a column of numbers lines up on paper. Locale-free: the point is always ".".

#include <QString>

namespace velora::print {

enum PrintNumberKind : int { PrintFixed = 0, PrintExponent = 1, PrintPrefixed = 2 };

// kind 0: fixed with `decimals` decimals, no padding.
// kind 1: `decimals` significant digits (at least two), one digit before the point, "E", the
//   exponent's sign and four digits, right-aligned in 12 characters.
// kind 2: with fewer than 3 decimals as kind 1; otherwise the value rounded to `decimals`
//   significant digits, its mantissa (1 <= |m| < 1000) and the prefix letter of the power of a
//   thousand ("a".."E", " " for none, "?" beyond 10^±20), 11 characters with the points aligned.
//   0 has no prefix; a value that is not finite is "?" in the field.
QString PrintNumber(int kind, int decimals, double x);

}  // namespace velora::print
