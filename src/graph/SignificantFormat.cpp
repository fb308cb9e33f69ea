/*
 * Writes v with a fixed count of significant figures by letting scientific to_chars do the
 * rounding, then taking its digits without the point and its exponent. The exponent picks the
 * layout: "E" notation when it is at least digits or below -4, otherwise plain notation with the
 * caller's decimal character.
 */
#include "graph/SignificantFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/IntegerText.h"

namespace velora::graph {

QString FormatSignificant(int digits, double v, QChar decimal) {
    if (std::isnan(v))
        return QStringLiteral("nan");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    // The precision passed to to_chars is digits - 1, so the lower bound keeps it at zero or more.
    digits = std::clamp(digits, 1, 17);
    const bool negative = v < 0;
    const double a = std::fabs(v);

    // Scientific notation gives the rounded significant digits and the exponent in one step.
    char buf[64];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, digits - 1);
    const std::string text(buf, r.ptr);
    const std::size_t ePos = text.find('e');
    std::string mantissa = text.substr(0, ePos);
    // With the point removed the mantissa holds exactly digits characters: 120000 with 2 digits
    // gives "1.2e+05", so "12" and e = 5.
    mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
    int e = 0;
    const std::string exponent = text.substr(ePos + 1);
    // The exponent text comes as "+05" or "-07"; from_chars does not accept a leading '+', so it
    // is skipped.
    std::from_chars(exponent.data() + (exponent[0] == '+' ? 1 : 0),
                    exponent.data() + exponent.size(), e);

    const QString m = QString::fromLatin1(mantissa.data(), static_cast<qsizetype>(mantissa.size()));
    QString out;
    // For 120000 with 2 digits, e = 5 >= 2 gives "1", ",2" and "E5".
    if (e >= digits || e < -4) {
        out = m.left(1);
        if (m.size() > 1)
            out += decimal + m.mid(1);
        out += QLatin1Char('E') + core::IntegerText(e);
    } else if (e >= 0) {
        // For 12.5 with 3 digits, m = "125" and e = 1 give "12" and then ",5".
        out = m.left(e + 1);
        if (e < digits - 1)
            out += decimal + m.mid(e + 1);
    } else {
        // For 0.012 with 2 digits, m = "12" and e = -2 give "0,", one zero and then "12".
        out = QLatin1Char('0') + QString(decimal) + QString(-e - 1, QLatin1Char('0')) + m;
    }
    // Zero, -0.0 included, gets no sign because a is 0.
    if (negative && a != 0.0)
        out.prepend(QLatin1Char('-'));
    return out;
}

}  // namespace velora::graph
