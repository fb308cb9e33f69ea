#include "core/text/NumberRead.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace velora::core::text {

namespace {

bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlankChar(char c) {
    return c == ' ' || c == '\t';
}

// The end of the number that the grammar allows from first, or nullptr when none stands there;
// comma tells where a comma served as the point (nullptr when none did).
const char* ScanStrictNumber(const char* p, const char* end, DecimalComma allowComma,
                             const char*& comma) {
    comma = nullptr;
    if (p != end && (*p == '+' || *p == '-'))
        ++p;
    int digits = 0;
    bool point = false;
    for (; p != end; ++p) {
        if (IsDigitChar(*p)) {
            ++digits;
        } else if (!point && (*p == '.' || (*p == ',' && allowComma == DecimalComma::Accepted))) {
            point = true;
            if (*p == ',')
                comma = p;
        } else {
            break;
        }
    }
    if (digits == 0)
        return nullptr;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p != end && (*p == '+' || *p == '-'))
            ++p;
        const char* exponentDigits = p;
        while (p != end && IsDigitChar(*p))
            ++p;
        if (p == exponentDigits)
            return nullptr;
    }
    return p;
}

// 10^0..10^15, each exact in a double.
constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

std::optional<double> Convert(const char* first, const char* last) {
    if (*first == '+')
        ++first;
    double v = 0.0;
    const auto r = std::from_chars(first, last, v, std::chars_format::general);
    // An exponent beyond a double's range is no number either.
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace

const char* ScanPlainDecimal(const char* p, const char* end, PlainDecimal& number) {
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    std::uint64_t whole = 0;
    int digits = 0;
    int decimals = -1;  // none before the point
    for (; p != end; ++p) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*p) - '0');
        if (digit < 10) {
            if (++digits > 15)
                return nullptr;
            whole = whole * 10 + digit;
            decimals += decimals >= 0 ? 1 : 0;
        } else if (*p == '.' && decimals < 0) {
            decimals = 0;
        } else {
            break;
        }
    }
    if (digits == 0)
        return nullptr;
    // The digits are a whole number below 2^53 and the power of ten is exact: the one division
    // rounds as from_chars does.
    double v = static_cast<double>(whole);
    if (decimals > 0)
        v /= kExactPowersOfTen[decimals];
    number.Value = negative ? -v : v;
    number.Decimals = std::max(decimals, 0);
    return p;
}

std::optional<double> ReadNumber(std::string_view text, DecimalComma comma) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && IsBlankChar(*first))
        ++first;
    while (last != first && IsBlankChar(last[-1]))
        --last;
    if (first == last)
        return std::nullopt;
    // Without a comma to read, from_chars checks the grammar itself: it takes no "+", no blank,
    // no second point and no exponent without digits, and "inf"/"nan" are refused as not
    // finite. Only a sign after "+" must be refused here. (Files read most numbers this way.)
    if (comma == DecimalComma::Refused || std::memchr(first, ',', last - first) == nullptr) {
        if (PlainDecimal plain; ScanPlainDecimal(first, last, plain) == last)
            return plain.Value;
        if (*first == '+' && last - first > 1 && (first[1] == '+' || first[1] == '-'))
            return std::nullopt;
        return Convert(first, last);
    }
    const char* commaAt = nullptr;
    if (ScanStrictNumber(first, last, comma, commaAt) != last)
        return std::nullopt;
    if (commaAt == nullptr)
        return Convert(first, last);
    std::string copy(first, last);
    copy[static_cast<std::size_t>(commaAt - first)] = '.';
    return Convert(copy.data(), copy.data() + copy.size());
}

std::optional<double> ReadNumber(QStringView text, DecimalComma comma) {
    // Number texts are short: most fit the buffer, a longer one is copied to the heap.
    char buffer[64];
    std::string longer;
    char* out = buffer;
    if (text.size() > static_cast<qsizetype>(sizeof buffer)) {
        longer.resize(static_cast<std::size_t>(text.size()));
        out = longer.data();
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c > 0x7F)
            return std::nullopt;
        out[i] = static_cast<char>(c);
    }
    return ReadNumber(std::string_view(out, static_cast<std::size_t>(text.size())), comma);
}

}  // namespace velora::core::text
