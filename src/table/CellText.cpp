// Fixed-point cell texts by decimal digit rounding, the clipboard's round-trip number text, and
// reading a typed or pasted number.

#include "table/CellText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "core/text/NumberRead.h"

namespace velora::table {

namespace {

constexpr int kSignificant = 15;

QString Finish(const std::string& ascii, QChar decimal) {
    QString text = QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size()));
    text.replace(QLatin1Char('.'), decimal);
    return text;
}

}  // namespace

QString CellText(double value, int decimals, QChar decimal) {
    decimals = std::clamp(decimals, 0, MaxCellDecimals);
    if (!std::isfinite(value)) {
        return QString::fromLatin1(std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf");
    }
    // value = 0.d1 d2 ... d15 * 10^exponent
    std::array<char, 40> sci{};
    const auto r = std::to_chars(sci.data(), sci.data() + sci.size(), std::fabs(value),
                                 std::chars_format::scientific, kSignificant - 1);
    std::string digits;
    digits.reserve(kSignificant + 1);
    const char* p = sci.data();
    for (; p != r.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits.push_back(*p);
    }
    int exponent = 0;
    if (p != r.ptr)
        std::from_chars(p + (p[1] == '+' ? 2 : 1), r.ptr, exponent);
    exponent += 1;
    if (digits.find_first_not_of('0') == std::string::npos)
        exponent = 1;

    // Keep the digits down to the last decimal place, rounding the next one half away from zero.
    const int keep = exponent + decimals;
    std::string kept;
    if (keep >= static_cast<int>(digits.size())) {
        kept = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
    } else if (keep < 0) {
        kept.clear();
    } else {
        kept = digits.substr(0, static_cast<std::size_t>(keep));
        if (digits[static_cast<std::size_t>(keep)] >= '5') {
            int i = keep - 1;
            for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i) {
                kept[static_cast<std::size_t>(i)] = '0';
            }
            if (i >= 0) {
                ++kept[static_cast<std::size_t>(i)];
            } else {
                kept.insert(kept.begin(), '1');
                ++exponent;
            }
        }
    }
    // kept now holds the digits from 10^(exponent - 1) down to 10^-decimals.
    const int fractionDigits = decimals;
    const int total = static_cast<int>(kept.size());
    std::string intPart;
    std::string fraction;
    if (total > fractionDigits) {
        intPart = kept.substr(0, static_cast<std::size_t>(total - fractionDigits));
        fraction = kept.substr(static_cast<std::size_t>(total - fractionDigits));
    } else {
        intPart = "0";
        fraction = std::string(static_cast<std::size_t>(fractionDigits - total), '0') + kept;
    }
    const auto firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? "0" : intPart.substr(firstNonZero);

    std::string out;
    const bool allZero = intPart == "0" && fraction.find_first_not_of('0') == std::string::npos;
    if (value < 0 && !allZero)
        out.push_back('-');
    out += intPart;
    if (decimals > 0) {
        out.push_back('.');
        out += fraction;
    }
    if (out.size() < 2)
        out.insert(out.begin(), 2 - out.size(), ' ');
    return Finish(out, decimal);
}

QString ClipboardNumberText(double value, QChar decimal) {
    if (value == 0.0)
        value = 0.0;  // no "-0"
    std::array<char, 40> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return Finish(std::string(buf.data(), r.ptr), decimal);
}

std::optional<double> ReadNumber(QStringView text) {
    return core::text::ReadNumber(text.trimmed(), core::text::DecimalComma::Refused);
}

}  // namespace velora::table
