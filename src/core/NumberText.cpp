/*
 * Writes doubles as text with std::to_chars, so the output does not depend on the locale.
 * FixedText gives a fixed or exponent form with a chosen decimal character, and ReadingDecimals
 * finds the fewest decimals that show a reading as it was read.
 */
#include "core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace velora::core {

QString FixedText(double v, int decimals, QChar decimal) {
    if (!std::isfinite(v))
        return QStringLiteral("?");
    // Clamping to 30 keeps any text inside buf: below 1e15 that is at most 15 integer digits, plus
    // a sign, a point and 30 decimals.
    decimals = std::clamp(decimals, 0, 30);
    const bool huge = std::fabs(v) >= LargestFixedNumber;
    char buf[64];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, v,
                      huge ? std::chars_format::scientific : std::chars_format::fixed, decimals);
    if (r.ec != std::errc())
        return QStringLiteral("?");
    // "-0,00" for a tiny negative value reads as a sign of something: it is zero as shown.
    char* first = buf;
    if (*first == '-' && std::all_of(first + 1, r.ptr, [](char c) { return c == '0' || c == '.'; }))
        ++first;
    QString text = QString::fromLatin1(first, static_cast<qsizetype>(r.ptr - first));
    text.replace(QLatin1Char('.'), decimal);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

int ReadingDecimals(double v) {
    if (!std::isfinite(v))
        return 0;
    double scaled = v;
    // Tolerance is relative to the scaled size. For 100.25, 100.25 and 1002.5 miss a whole number,
    // while 10025 hits it, giving 2.
    for (int d = 0; d < ReadingDecimalsLimit; ++d, scaled *= 10.0) {
        if (std::fabs(scaled - std::nearbyint(scaled)) <= 1e-9 * std::max(1.0, std::fabs(scaled)))
            return d;
    }
    return ReadingDecimalsLimit;
}

}  // namespace velora::core
