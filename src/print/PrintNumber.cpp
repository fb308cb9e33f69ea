/*
 * Turns a double into the printout's number text in one of three forms chosen by kind: fixed
 * through core::FixedText, an exponent form padded to 12 characters, or a mantissa with a prefix
 * letter padded to 11. Both padded forms round the value first with RoundToDigits, which reads the
 * digits and the exponent back from std::to_chars scientific text. The prefix or exponent
 * therefore follows the rounded value. A value that is not finite becomes a right-aligned "?".
 */
#include "print/PrintNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/IntegerText.h"
#include "core/NumberText.h"

namespace velora::print {

namespace {

constexpr int kExponentField = 12;
constexpr int kPrefixedField = 11;
constexpr int kMostDigits = 17;  // more significant digits than a double holds mean nothing
// Indexed by (power + 18) / 3: power -18 is "a", power 0 is the space at index 6, and power 18 is
// "E".
constexpr char kPrefixes[] = "afpnum kMGTPE";
constexpr int kSmallestPrefixPower = -18;

struct Significant {
    bool Negative = false;
    QString Digits;  // exactly the significant digits, the first one not 0 unless the value is 0
    int Exponent = 0;
};

// The value rounded to `digits` significant digits first, so that 999.96 at 4 digits is 1.000e3
// and takes the prefix of 1000, not that of 999.
Significant RoundToDigits(double x, int digits) {
    char buf[64];
    // The precision counts digits after the point, so digits - 1 gives `digits` significant
    // digits; 999.96 at 4 gives "1.000e+03", so Digits is "1000" and Exponent is 3.
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific,
                                 std::max(digits - 1, 0));
    Significant s;
    const std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = text.find('e');
    std::size_t i = 0;
    if (text[0] == '-') {
        s.Negative = true;
        i = 1;
    }
    for (; i < e; ++i) {
        if (text[i] != '.')
            s.Digits.append(QLatin1Char(text[i]));
    }
    int exponent = 0;
    const char* from = text.data() + e + 1;
    if (*from == '+')
        ++from;
    // from_chars reads the minus sign of a negative exponent itself; only "+" has to be skipped.
    std::from_chars(from, text.data() + text.size(), exponent);
    s.Exponent = exponent;
    return s;
}

QString ExponentText(int decimals, double x) {
    if (!std::isfinite(x))
        return QStringLiteral("?").rightJustified(kExponentField);
    // For example, 0.00123 at 3 decimals becomes "1.23E-0003", padded to "  1.23E-0003".
    const Significant s = RoundToDigits(x, std::clamp(decimals, 2, kMostDigits));
    QString text = s.Negative ? QStringLiteral("-") : QString();
    text += s.Digits.left(1) + QLatin1Char('.') + s.Digits.mid(1) + QLatin1Char('E');
    text += s.Exponent < 0 ? QLatin1Char('-') : QLatin1Char('+');
    text += core::IntegerText(std::abs(s.Exponent)).rightJustified(4, QLatin1Char('0'));
    return text.rightJustified(kExponentField);
}

QString PrefixedText(int decimals, double x) {
    if (!std::isfinite(x))
        return QStringLiteral("?").rightJustified(kPrefixedField - 1) + QLatin1Char(' ');
    decimals = std::min(decimals, kMostDigits);
    const Significant s = RoundToDigits(x, decimals);
    const int e = x == 0.0 ? 0 : s.Exponent;
    // d is the number of mantissa digits before the point minus one. It is the exponent modulo 3,
    // kept in 0..2 also for negative exponents: e = -4 gives d = 2 and power -6.
    const int d = ((e % 3) + 3) % 3;
    const int power = e - d;
    const int after = decimals - d - 1;
    const int z = after == 0 ? 1 : 0;
    QString mantissa = s.Negative ? QStringLiteral("-") : QString();
    mantissa += s.Digits.left(d + 1);
    if (after > 0)
        mantissa += QLatin1Char('.') + s.Digits.mid(d + 1);
    const int index = (power - kSmallestPrefixPower) / 3;
    const QChar prefix = std::abs(power) > 20 || index < 0 || index >= 13
                             ? QLatin1Char('?')
                             : QLatin1Char(kPrefixes[index]);
    // The padding puts the point in the same column for every d. For example, 12340 at 4 decimals
    // gives d 1 and power 3, then "12.34" padded to 9, one space and "k". When nothing follows the
    // point (z = 1), the last digit stands in the point's column.
    return mantissa.rightJustified(10 - d - z) + QString(d + z, QLatin1Char(' ')) + prefix;
}

}  // namespace

QString PrintNumber(int kind, int decimals, double x) {
    decimals = std::max(decimals, 0);
    switch (kind) {
        case PrintExponent:
            return ExponentText(decimals, x);
        case PrintPrefixed:
            // Below 3 decimals the prefixed kind uses the exponent form. PrefixedText therefore
            // always gets at least 3 digits, so after = decimals - d - 1 is never negative.
            return decimals < 3 ? ExponentText(decimals, x) : PrefixedText(decimals, x);
        default:
            return core::FixedText(x, decimals, QLatin1Char('.'));
    }
}

}  // namespace velora::print
