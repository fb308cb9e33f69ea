// Number texts, number fields, field splitting, separators and the file-error texts.

#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/IntegerText.h"
#include "core/Settings.h"
#include "files/DataFileText.h"
#include "files/TextFile.h"

namespace velora::files {
namespace {

// Skips a leading '+' because from_chars does not accept one; "+0007" gives 7 and "-0009" gives
// -9. A text that does not parse leaves the result at 0.
int ExponentOf(const std::string& digits) {
    int e = 0;
    std::from_chars(digits.data() + (digits[0] == '+' ? 1 : 0), digits.data() + digits.size(), e);
    return e;
}

TEST(NumberTextTest, CutsToSevenDigitsAndSwitchesToExponentForm) {
    struct Case {
        double Value;
        const char* Text;
    };
    // A non-negative value starts with a blank and a negative one with '-'. Eight integer digits
    // (12345678) or a magnitude of 1e-7 and below switch to exponent form. Both -0.0 and NaN give
    // " 0".
    const Case cases[] = {
        {1.5, " 1.5"},
        {-1.5, "-1.5"},
        {-0.25, "-0.25"},
        {12345.678, " 12345.67"},  // cut, not rounded
        {0.000123, " 0.000123"},
        {0.00001234, " 0.00001234"},
        {1234567, " 1234567"},
        {9999999.6, " 9999999"},
        {12345678, " 1.23456780000000E+0007"},
        {1e-7, " 1.00000000000000E-0007"},
        {-2.5e-9, "-2.50000000000000E-0009"},
        {0.0, " 0"},
        {-0.0, " 0"},
        {3, " 3"},
        {100, " 100"},
        {-1000000, "-1000000"},
        {0.1, " 0.1"},
        {std::numeric_limits<double>::quiet_NaN(), " 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText(c.Value), QString::fromLatin1(c.Text)) << c.Value;
    }
    // ExponentText uses exponent form even for values that the plain form would show. The exponent
    // always has a sign and four digits, so 1.5 gives E+0000.
    EXPECT_EQ(ExponentText(1.0 / 44100), QStringLiteral(" 2.26757369614512E-0005"));
    EXPECT_EQ(ExponentText(1.5), QStringLiteral(" 1.50000000000000E+0000"));
}

TEST(NumberTextTest, ExponentFormIsTheValueRoundedToFifteenDigits) {
    // Values of every magnitude, with short and with full-length shortest forms.
    double v = 1.0 / 3.0;
    // Each step multiplies by -1.7, so the sign alternates and the size grows. Past 1e200 the
    // value restarts at 1e-200*i, so the loop sweeps sizes from tiny to huge many times.
    for (int i = 0; i < 2000; ++i) {
        v = v * -1.7 + (i % 7) * 0.1;
        if (std::fabs(v) > 1e200)
            v = 1e-200 * i;
        // The three variants are the value itself, the value rounded to three decimals (a short
        // shortest form), and the value scaled down by 1e-9.
        for (double w : {v, std::round(v * 1000) / 1000, v * 1e-9}) {
            char buf[40];
            // Scientific form with precision 14 gives 15 significant digits, for example
            // "2.26757369614512e-05". The absolute value is used because the sign is compared
            // apart, as the first character of ExponentText.
            const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(w),
                                         std::chars_format::scientific, 14);
            const std::string ref(buf, r.ptr);  // d.dddddddddddddde[+-]x..
            const std::string text = ExponentText(w).toStdString();
            // Character 0 of the text is the sign or blank, so text[1..16] is the 16-character
            // mantissa and ref[0..15] is the same mantissa.
            EXPECT_EQ(text.substr(1, 16), ref.substr(0, 16)) << ref;
            // The exponents are compared as numbers because their widths differ: "-0005" in the
            // text and "-05" in the reference.
            EXPECT_EQ(ExponentOf(text.substr(18)), ExponentOf(ref.substr(17))) << ref;
        }
    }
}

// The plain form as the definition has it: the value rounded to 15 digits by the library, the
// first 7 of them shown (cut), no trailing zeros after the point.
std::string PlainFormByLibrary(double v) {
    char buf[40];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    const std::string text(buf, r.ptr);  // d.dddddddddddddde[+-]xx
    // The exponent starts after the 'e' at index 16 of the 15-digit scientific text.
    const int exponent = ExponentOf(text.substr(17));
    // An exponent of 7 or more, or of -7 or less, means exponent form. 1234567 (exponent 6) stays
    // plain and 12345678 (exponent 7) does not.
    if (std::abs(exponent) >= 7)
        return ExponentText(v).toStdString();
    // Takes the leading digit and the next six; the other eight digits are cut, not rounded.
    const std::string digits = text.substr(0, 1) + text.substr(2, 6);
    // Example: 12345.678 gives digits "1234567" and exponent 4, so whole is "12345" and fraction
    // is "67", giving " 12345.67". For 0.000123 the exponent is -4, so the fraction is "000"
    // followed by "1230000", trimmed to "000123".
    std::string whole = exponent >= 0 ? digits.substr(0, exponent + 1) : "0";
    std::string fraction =
        exponent >= 0 ? digits.substr(exponent + 1) : std::string(-exponent - 1, '0') + digits;
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    // Only a zero value gets here, since the leading digit of any other value is not 0. -0.0 is
    // shown without a sign.
    if (whole == "0" && fraction.empty())
        return " 0";
    return (v < 0 ? "-" : " ") + whole + (fraction.empty() ? "" : "." + fraction);
}

// The writer's integer rounding against the library's, over values of every plain-form size:
// random ones, exact binary fractions (ties at the 16th digit), runs of nines that carry into
// the 7th digit or the exponent, and the edges of the plain form.
TEST(NumberTextTest, PlainFormIsTheLibraryRoundingCut) {
    // Edge values: 9.9999999999999995e-8 and 9999999.999999999 both round at 15 digits up to a
    // power of ten, 1e-7 and 1e7, so they need exponent form although their size is inside the
    // plain range.
    std::vector<double> values = {
        0.0,        -0.0, 5e-324,           -2.2250738585072014e-308, 1e-7, 9.9999999999999995e-8,
        99999995.0, 1e8,  9999999.999999999};
    // A fixed seed makes every failing value reproducible.
    std::mt19937_64 next(0x9E3779B97F4A7C15ULL);
    for (int i = 0; i < 50000; ++i) {
        // Shifting off 11 bits leaves 53, which a double holds exactly.
        const auto n = static_cast<double>(next() >> 11);  // 53 bits
        // Shifts of 30 to 109 scale the 53-bit integer to sizes from about 2^-56 to 2^23, which
        // covers both ends of the plain form.
        const int shift = static_cast<int>(next() % 80) + 30;
        values.push_back(std::ldexp(n, -shift));  // random
        // A 34-bit integer over a power of two up to 2^39 is an exact binary fraction. Its decimal
        // form is finite and can tie at the rounding digit.
        values.push_back(
            std::ldexp(static_cast<double>(next() >> 30), -(i % 40)));  // short fractions
        char nines[40];
        const int e = static_cast<int>(next() % 16) - 8;
        const int digit = static_cast<int>(next() % 9) + 1;
        const int run = 8 + static_cast<int>(next() % 9);
        // Builds texts such as "3.99999999997e-2": a digit, a run of 8 to 16 nines taken from the
        // literal by %.*s, one more digit and an exponent from -8 to 7.
        std::snprintf(nines, sizeof nines, "%d.%.*s%de%d", digit, run, "99999999999999999999",
                      static_cast<int>(next() % 10), e);
        double v = 0.0;
        // from_chars rounds the decimal text to the nearest double.
        std::from_chars(nines, nines + std::strlen(nines), v);
        values.push_back(v);
    }
    int failures = 0;
    for (const double v : values) {
        for (const double w : {v, -v}) {
            const std::string expected = PlainFormByLibrary(w);
            // Every mismatch is counted, but only the first ten are printed, so a systematic fault
            // does not flood the output.
            if (NumberText(w).toStdString() != expected && ++failures <= 10)
                ADD_FAILURE() << "value " << w << " expected " << expected;
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(NumberTextTest, ParsesFieldsWithPointBlanksSignAndExponent) {
    struct Case {
        const char* Text;
        std::optional<double> Value;
    };
    // Blanks around the number, a '+' sign, a leading point and an exponent are accepted. A
    // decimal comma, NaN or infinity texts, an overflowing exponent and trailing junk all give no
    // value.
    const Case cases[] = {
        {" 1.5", 1.5},
        {"-0.25", -0.25},
        {"+3", 3.0},
        {" 1.23456780000000E+0007", 12345678},
        {"2e-3", 0.002},
        {".5", 0.5},
        {"1.5 ", 1.5},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1,5", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
        {"1e999", std::nullopt},
        {"1.5x", std::nullopt},
        {"\"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseNumber(QString::fromLatin1(c.Text)), c.Value) << c.Text;
    }
}

TEST(SplitFieldsTest, TakesAtMostNineteenFields) {
    struct Case {
        const char* Line;
        std::vector<const char*> Fields;
    };
    // clang-format off
    const Case cases[] = {
        {"1,2,3", {"1", "2", "3"}},
        {"1,2,", {"1", "2"}},  // a separator at the end gives no empty field
        {",2", {"", "2"}},     // an empty first field
        {"1,,3", {"1", "", "3"}},
        {"abc", {"abc"}},
        {"", {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        QStringList expected;
        for (const char* f : c.Fields)
            expected.append(QString::fromLatin1(f));
        EXPECT_EQ(SplitFields(QString::fromLatin1(c.Line), u','), expected) << c.Line;
    }
    // Builds "1\t2\t...\t20". The chop removes the tab after 20.
    QString twenty;
    for (int i = 1; i <= 20; ++i)
        twenty += core::IntegerText(i) + QChar(u'\t');
    twenty.chop(1);
    const QStringList f = SplitFields(twenty, u'\t');
    ASSERT_EQ(f.size(), 19);
    EXPECT_EQ(f.back(), QStringLiteral("19"));  // the 20th is dropped
}

TEST(SeparatorTest, IsTheFirstSeparatorAfterTheMagicWord) {
    // The comma comes before any semicolon after the word, so it wins.
    EXPECT_EQ(DetectSeparator(u"VELORA,Ejer;x,Titel; med semikolon,1", u'\t'), QChar(u','));
    EXPECT_EQ(DetectSeparator(u"VELORA\tEjer,x\tTitel;1", u','), QChar(u'\t'));
    EXPECT_EQ(DetectSeparator(u"VELORA;a,b;c", u'\t'), QChar(u';'));
    // With no separator after the word, the second argument is returned.
    EXPECT_EQ(DetectSeparator(u"VELORA", u';'), QChar(u';'));
    // "Velora" in mixed case is accepted, and so is "datato". "DATA" and the cut "VELOR" are not.
    EXPECT_TRUE(HasMagicWord(u"datato,x"));
    EXPECT_TRUE(HasMagicWord(u"Velora\t"));
    EXPECT_FALSE(HasMagicWord(u"DATA,x"));
    EXPECT_FALSE(HasMagicWord(u"VELOR"));
    // Each separator is turned into a point, as the title with ';' shows when the graph file is
    // written with ';'.
    EXPECT_EQ(ReplaceSeparator(QStringLiteral("a;b;c"), u';'), QStringLiteral("a.b.c"));

    // Default settings give a tab. A configured ';' is kept, and an unsupported 'x' falls back to
    // a tab.
    core::Settings settings;
    EXPECT_EQ(SaveSeparator(settings), QChar(u'\t'));
    settings.ConfiguredSeparator = u';';
    EXPECT_EQ(SaveSeparator(settings), QChar(u';'));
    settings.ConfiguredSeparator = u'x';
    EXPECT_EQ(SaveSeparator(settings), QChar(u'\t'));
}

TEST(IOErrorTextTest, NamesKnownCodesAndNumbersTheRest) {
    EXPECT_EQ(IOErrorText(100), QStringLiteral("læsefejl på disken"));
    EXPECT_EQ(IOErrorText(101), QStringLiteral("skrivefejl (disken kan være fuld)"));
    EXPECT_EQ(IOErrorText(150), QStringLiteral("disken er skrivebeskyttet"));
    EXPECT_EQ(IOErrorText(152), QStringLiteral("drevet er ikke klar"));
    EXPECT_EQ(IOErrorText(157), QStringLiteral("unknown medie"));
    EXPECT_EQ(IOErrorText(162), QStringLiteral("ind- og udlæsningsfejl på disken"));
    // Every code the file layer gives has a text of its own; only a code it never gives is a
    // number.
    EXPECT_EQ(IOErrorText(5), QStringLiteral("ingen adgang til filen"));
    EXPECT_EQ(IOErrorText(2), QStringLiteral("filen findes ikke"));
    EXPECT_EQ(IOErrorText(39), QStringLiteral("39,unknown dos error"));
    // Every errno from 1 to 133, when reading and when writing, maps to a code that has its own
    // text.
    for (int e = 1; e < 134; ++e) {
        for (const bool reading : {true, false}) {
            const QString text = IOErrorText(ErrnoToIOCode(e, reading));
            EXPECT_FALSE(text.endsWith(QStringLiteral("unknown dos error"))) << e;
        }
    }
    // ELOOP has no code of its own, so it becomes the general read or write error. The
    // one-argument call gives the write error.
    EXPECT_EQ(ErrnoToIOCode(ELOOP, true), IOReadError);
    EXPECT_EQ(ErrnoToIOCode(ELOOP), IOWriteError);
    EXPECT_EQ(ErrnoToIOCode(ENOENT), 2);
    EXPECT_EQ(ErrnoToIOCode(EACCES), 5);
    EXPECT_EQ(ErrnoToIOCode(ENOSPC), 101);
    EXPECT_EQ(ErrnoToIOCode(EROFS), 150);
    // 0 stays 0, the code for no error.
    EXPECT_EQ(ErrnoToIOCode(0), 0);
}

}  // namespace
}  // namespace velora::files
