// Fixed-point cell texts by decimal digit rounding, the clipboard's round-trip number text, and
// reading a typed or pasted number.

#include "table/CellText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/text/NumberRead.h"

namespace velora::table {

namespace {

constexpr int kSignificant = 15;
// The longest cell text: a sign, 309 integer digits, the point and the decimals.
constexpr int kLongestCellText = 1 + 309 + 1 + MaxCellDecimals;

QString Finish(const char* ascii, qsizetype size, QChar decimal) {
    QString text(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < size; ++i)
        out[i] = ascii[i] == '.' ? decimal.unicode() : static_cast<char16_t>(ascii[i]);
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
    std::array<char, kSignificant> digits{};
    int digitCount = 0;
    bool zero = true;
    const char* p = sci.data();
    for (; p != r.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits[static_cast<std::size_t>(digitCount++)] = *p;
            zero = zero && *p == '0';
        }
    }
    int exponent = 0;
    if (p != r.ptr)
        std::from_chars(p + (p[1] == '+' ? 2 : 1), r.ptr, exponent);
    exponent = zero ? 1 : exponent + 1;

    // Keep the digits down to the last decimal place, rounding the next one half away from zero.
    // kept[0..total) then holds the digits from 10^(exponent - 1) down to 10^-decimals; one
    // place is left in front of it for a carry.
    std::array<char, kLongestCellText + 1> keptPlace{};
    char* kept = keptPlace.data() + 1;
    const int keep = exponent + decimals;
    int total = 0;
    if (keep >= digitCount) {
        std::memcpy(kept, digits.data(), static_cast<std::size_t>(digitCount));
        std::memset(kept + digitCount, '0', static_cast<std::size_t>(keep - digitCount));
        total = keep;
    } else if (keep >= 0) {
        std::memcpy(kept, digits.data(), static_cast<std::size_t>(keep));
        total = keep;
        if (digits[static_cast<std::size_t>(keep)] >= '5') {
            int i = keep - 1;
            for (; i >= 0 && kept[i] == '9'; --i)
                kept[i] = '0';
            if (i >= 0) {
                ++kept[i];
            } else {
                *--kept = '1';
                ++total;
            }
        }
    }
    // The integer part without leading zeros ("0" when there is none), then the decimals.
    std::array<char, kLongestCellText + 2> out{};
    int n = 0;
    const int integerDigits = std::max(0, total - decimals);
    int first = 0;
    while (first < integerDigits && kept[first] == '0')
        ++first;
    bool allZero = first == integerDigits;
    for (int i = integerDigits; i < total && allZero; ++i)
        allZero = kept[i] == '0';
    if (value < 0 && !allZero)
        out[static_cast<std::size_t>(n++)] = '-';
    if (first == integerDigits) {
        out[static_cast<std::size_t>(n++)] = '0';
    } else {
        std::memcpy(out.data() + n, kept + first, static_cast<std::size_t>(integerDigits - first));
        n += integerDigits - first;
    }
    if (decimals > 0) {
        out[static_cast<std::size_t>(n++)] = '.';
        const int zeros = decimals - (total - integerDigits);
        std::memset(out.data() + n, '0', static_cast<std::size_t>(zeros));
        n += zeros;
        std::memcpy(out.data() + n, kept + integerDigits,
                    static_cast<std::size_t>(total - integerDigits));
        n += total - integerDigits;
    }
    if (n < 2) {
        out[1] = out[0];
        out[0] = ' ';
        n = 2;
    }
    return Finish(out.data(), n, decimal);
}

QString ClipboardNumberText(double value, QChar decimal) {
    if (value == 0.0)
        value = 0.0;  // no "-0"
    std::array<char, 40> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return Finish(buf.data(), r.ptr - buf.data(), decimal);
}

std::optional<double> ReadNumber(QStringView text) {
    return core::text::ReadNumber(text.trimmed(), core::text::DecimalComma::Refused);
}

}  // namespace velora::table
