#include "files/NumberTextWriter.h"

#include <QString>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "files/DataFileText.h"

namespace velora::files {

namespace {

// v rounded to 15 significant digits: Digits[0] is the first, the value is d.ddd… × 10^Exponent.
struct Rounded15 {
    char Digits[15];
    int Exponent = 0;
};

// The general way, through the files' exponent form (" d.ddddddddddddddE+xxxx"), which rounds
// to the same 15 digits.
Rounded15 RoundTo15DigitsByText(double a) {
    const QString text = ExponentText(a);
    Rounded15 s;
    s.Digits[0] = static_cast<char>(text[1].unicode());
    for (int i = 1; i < 15; ++i)
        s.Digits[i] = static_cast<char>(text[i + 2].unicode());
    int exponent = 0;
    for (int i = 19; i < 23; ++i)
        exponent = exponent * 10 + (text[i].unicode() - u'0');
    s.Exponent = text[18] == u'-' ? -exponent : exponent;
    return s;
}

__extension__ typedef unsigned __int128 Wide;  // holds a 53-bit mantissa times 10^20

constexpr std::uint64_t kPowersOfTen[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL,
                                          10000000000000000ULL,
                                          100000000000000000ULL,
                                          1000000000000000000ULL,
                                          10000000000000000000ULL};

Wide PowerOfTen(int k) {
    return k < 20 ? Wide{kPowersOfTen[k]} : Wide{kPowersOfTen[19]} * 10;
}

// a = m · 2^-shift rounded to a whole number after multiplying by 10^k, exactly and with ties
// to even, as the library rounds. Needs m < 2^53, k <= 20 (the product stays below 2^120).
std::uint64_t ScaledRounded(std::uint64_t m, int shift, int k) {
    const Wide product = Wide{m} * PowerOfTen(k);
    if (shift <= 0)
        return static_cast<std::uint64_t>(product << -shift);
    const Wide whole = product >> shift;
    const Wide rest = product - (whole << shift);
    const Wide half = Wide{1} << (shift - 1);
    const bool up = rest > half || (rest == half && (whole & 1) != 0);
    return static_cast<std::uint64_t>(whole + (up ? 1 : 0));
}

// The general way of a value other than zero: its 15 rounded digits (the files' exponent form).
Rounded15 RoundTo15Digits(double a) {
    if (a == 0.0) {
        Rounded15 zero;
        std::memset(zero.Digits, '0', sizeof zero.Digits);
        return zero;
    }
    return RoundTo15DigitsByText(a);
}

// The plain form of the first 7 digits (a number of 7 digits, the first not 0) times
// 10^(exponent - 6), exponent -6..6: digits cut, no trailing zeros after the point. The digits
// are put together in a register and stored 8 bytes at a time (a store of single bytes read
// back as a word would wait for them), so it uses up to 17 bytes at out.
char* WritePlainDigits(char* out, std::uint32_t first7, int exponent) {
    static_assert(std::endian::native == std::endian::little);
    const int whole = exponent >= 0 ? exponent + 1 : 0;  // the digits before the point
    int count = 7;
    while (count > std::max(whole, 1) && first7 % 10 == 0) {
        first7 /= 10;
        --count;
    }
    // The first digit in the lowest byte.
    std::uint64_t digits = 0;
    for (int i = 0; i < count; ++i) {
        digits = (digits << 8) | ('0' + first7 % 10);
        first7 /= 10;
    }
    if (exponent >= 0) {
        std::memcpy(out, &digits, sizeof digits);
        out += whole;
        if (count > whole) {
            *out++ = '.';
            const std::uint64_t fraction = digits >> (8 * whole);
            std::memcpy(out, &fraction, sizeof fraction);
            out += count - whole;
        }
        return out;
    }
    *out++ = '0';
    *out++ = '.';
    for (int z = 0; z < -exponent - 1; ++z)
        *out++ = '0';
    std::memcpy(out, &digits, sizeof digits);
    return out + count;
}

// The number texts of measured values almost always take the plain form, with an exponent of
// -6..6, which shows only the first 7 of the 15 digits; there they are found with exact integer
// arithmetic, several times faster than the library's rounding to a given precision, and
// written at once. nullptr for a value that goes the general way.
char* WritePlainFast(char* out, double a) {
    if (!(a >= 1e-7 && a < 1e8))
        return nullptr;
    // a = m · 2^-shift, read from the bits of the (normal) double.
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biased;
    // log10(2) ≈ 1233 / 4096: the guess is the decimal exponent or one below it.
    int e = ((biased - 1023) * 1233) >> 12;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (e < -6 || e > 6)
            return nullptr;
        const std::uint64_t r = ScaledRounded(m, shift, 14 - e);
        if (r >= kPowersOfTen[15]) {
            ++e;
            continue;
        }
        if (r < kPowersOfTen[14]) {
            --e;
            continue;
        }
        return WritePlainDigits(out, static_cast<std::uint32_t>(r / kPowersOfTen[8]), e);
    }
    return nullptr;
}

char* WriteExponentForm(char* out, const Rounded15& s) {
    *out++ = s.Digits[0];
    *out++ = '.';
    std::memcpy(out, s.Digits + 1, 14);
    out += 14;
    *out++ = 'E';
    *out++ = s.Exponent < 0 ? '-' : '+';
    const int a = std::abs(s.Exponent);
    *out++ = static_cast<char>('0' + a / 1000 % 10);
    *out++ = static_cast<char>('0' + a / 100 % 10);
    *out++ = static_cast<char>('0' + a / 10 % 10);
    *out++ = static_cast<char>('0' + a % 10);
    return out;
}

// Seven digits, cut, without trailing zeros after the point.
char* WritePlainForm(char* out, const Rounded15& s) {
    const char* d = s.Digits;
    const int e = s.Exponent;
    const int pointAfter = e >= 0 ? e : -1;  // index of the last digit before the point
    int lastDigit = 6;
    while (lastDigit > pointAfter && lastDigit > 0 && d[lastDigit] == '0')
        --lastDigit;
    if (e >= 0) {
        std::memcpy(out, d, static_cast<std::size_t>(e + 1));
        out += e + 1;
        if (lastDigit > e) {
            *out++ = '.';
            std::memcpy(out, d + e + 1, static_cast<std::size_t>(lastDigit - e));
            out += lastDigit - e;
        }
        return out;
    }
    if (lastDigit == 0 && d[0] == '0') {
        *out++ = '0';
        return out;
    }
    *out++ = '0';
    *out++ = '.';
    for (int z = 0; z < -e - 1; ++z)
        *out++ = '0';
    std::memcpy(out, d, static_cast<std::size_t>(lastDigit + 1));
    return out + lastDigit + 1;
}

}  // namespace

char* WriteNumberText(char* out, double v) {
    if (!std::isfinite(v))
        v = 0.0;
    *out++ = v < 0.0 ? '-' : ' ';
    const double a = std::fabs(v);
    if (char* const end = WritePlainFast(out, a))
        return end;
    const Rounded15 s = RoundTo15Digits(a);
    return std::abs(s.Exponent) >= 7 ? WriteExponentForm(out, s) : WritePlainForm(out, s);
}

}  // namespace velora::files
