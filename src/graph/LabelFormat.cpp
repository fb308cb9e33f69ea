/*
 * Turns numbers into axis and readout text, using a chosen decimal character. DecimalExponent
 * gives the power of ten of a value's magnitude, and both FormatTickLabel and AxisExponent build
 * on it. FormatTickLabel fits a value into a width as a whole number, as fixed decimals with
 * trailing zeros dropped, or in scientific form. AxisExponent picks a power of ten that is a
 * multiple of three for scaling an axis, and FormatValue gives fewer decimals as values grow
 * larger.
 */
#include "graph/LabelFormat.h"

#include <charconv>
#include <cmath>

namespace velora::graph {

namespace {

QString WithDecimal(const char* first, const char* last, QChar decimal) {
    QString s = QString::fromLatin1(first, last - first);
    s.replace(QLatin1Char('.'), decimal);
    return s;
}

// Zeros are stripped only after a decimal character, so "100" keeps its zeros.
QString StripZeros(QString s, QChar decimal) {
    if (!s.contains(decimal))
        return s;
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(decimal))
        s.chop(1);
    return s;
}

}  // namespace

int DecimalExponent(double v) {
    v = std::fabs(v);
    if (v == 0.0 || !std::isfinite(v))
        return 0;
    // Example: 0.05 gives log10 ≈ −1.3, so e is −2.
    int e = static_cast<int>(std::floor(std::log10(v)));
    // log10 can land just below an exact power of ten.
    if (std::pow(10.0, e + 1) <= v)
        ++e;
    return e;
}

QString FormatTickLabel(int w, double v, QChar decimal) {
    if (!std::isfinite(v))
        return QStringLiteral("?");
    QString sign;
    if (v < 0) {
        sign = QStringLiteral("-");
        --w;
        v = -v;
    }
    if (v < 1e-8)
        return QStringLiteral("0");
    const int e = DecimalExponent(v);
    // Example: w = 6 and v = 250 give e = 2, which is below 5, so the label is "250".
    if (std::fabs(v - std::trunc(v)) < 1e-5 && e > 0 && e < w - 1) {
        return sign + FixedText(std::trunc(v), 0, decimal);
    }
    if (e < w - 2 && -e < w - 1) {
        // Example: w = 6 and v = 12.5 give e = 1 and 3 decimals, so "12.500" becomes "12.5". With
        // v = 3.14159, e is 0 and 4 decimals give "3.1416".
        const int decimals = e >= 1 ? w - e - 2 : w - 2;
        return sign + StripZeros(FixedText(v, decimals, decimal), decimal);
    }
    char buf[64];
    // The mantissa gets w − 7 digits after the point, and never fewer than 1.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific,
                                 w - 7 > 1 ? w - 7 : 1);
    QString text = WithDecimal(buf, r.ptr, decimal);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return sign + text;
}

Exponent AxisExponent(double v) {
    const int e = DecimalExponent(v);
    if (std::abs(e) <= 2)
        return {};
    // Example: 45000 has e = 4, giving k = 3, factor 1e-3 and text "3". 0.0002 has e = −4, giving
    // k = −3, factor 1e3 and text "-3".
    const int k = 3 * (e / 3);  // division truncates toward zero
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, k);
    return {std::pow(10.0, -k), QString::fromLatin1(buf, r.ptr - buf)};
}

QString FormatValue(int n, double v, QChar decimal) {
    int decimals = n;
    if (n > 4) {
        const double a = std::fabs(v);
        // Example: n = 6 and v = 1234.5 give 2 decimals. When n is 4 or less, n decimals are
        // always used.
        decimals = a > 100000 ? 0 : a > 10000 ? 1 : a > 1000 ? 2 : a > 100 ? 3 : a > 10 ? 4 : n;
    }
    return FixedText(v, decimals, decimal);
}

}  // namespace velora::graph
