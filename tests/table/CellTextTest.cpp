// The numbers of the table's cells and of its copies.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "table/CellText.h"

namespace velora::table {
namespace {

// One row of the table below: the stored value, the decimals asked for, the decimal character to
// write, and the exact text expected back.
struct CellCase {
    double Value;
    int Decimals;
    char16_t Decimal;
    const char16_t* Expected;
};

// Whole-number results with no decimals start with a space where the value is not negative (" 3",
// " 7"), while -1e20 starts right at its minus sign. 2.675 is stored just below the tie, yet it
// must still give "2,68".
TEST(CellTextTest, FixedPointWithTheLocaleDecimal) {
    const CellCase cases[] = {
        {1234.5678, 2, u',', u"1234,57"},
        {1234.5678, 2, u'.', u"1234.57"},
        {1e20, 1, u',', u"100000000000000000000,0"},
        {-1e20, 0, u',', u"-100000000000000000000"},
        // Decimal ties round away from zero, also where the double lies just below the tie.
        {0.125, 2, u',', u"0,13"},
        {-0.125, 2, u',', u"-0,13"},
        {0.35, 1, u',', u"0,4"},
        {2.675, 2, u',', u"2,68"},
        {2.5, 0, u',', u" 3"},
        {9.96, 1, u',', u"10,0"},
        {0.005, 2, u',', u"0,01"},
        {0.0004, 2, u',', u"0,00"},
        // No "-0,0" for a small negative value.
        {-0.04, 1, u',', u"0,0"},
        {0.0, 1, u',', u"0,0"},
        {7.0, 0, u',', u" 7"},
        {1.0 / 3.0, 6, u',', u"0,333333"},
        // Prefixes: the shown value is the stored one times the factor.
        {1500.0 * 1e-3, 1, u',', u"1,5"},   // k
        {0.0025 * 1e3, 2, u',', u"2,50"},   // m
        {0.000004 * 1e6, 1, u',', u"4,0"},  // µ
    };
    // The failure message carries the value and the decimals, since the cases share one assertion.
    for (const CellCase& c : cases) {
        EXPECT_EQ(CellText(c.Value, c.Decimals, QChar(c.Decimal)), QString::fromUtf16(c.Expected))
            << c.Value << " with " << c.Decimals;
    }
}

TEST(CellTextTest, NonFiniteValuesAndWildDecimalsStayReadable) {
    // Infinity and NaN come back as the plain words, not as digits with the decimal character.
    EXPECT_EQ(CellText(std::numeric_limits<double>::infinity(), 2, u','), QStringLiteral("inf"));
    EXPECT_EQ(CellText(std::nan(""), 2, u','), QStringLiteral("nan"));
    // Negative decimals act as zero decimals: 1.5 rounds up to 2, with the leading space of that
    // case.
    EXPECT_EQ(CellText(1.5, -3, u','), QStringLiteral(" 2"));
    // The decimals are capped: "1", the comma and MaxCellDecimals digits make 2 + MaxCellDecimals
    // characters.
    EXPECT_EQ(CellText(1.5, 400, u',').size(), 2 + MaxCellDecimals);
    // The largest negative double has 309 integer digits; with the minus sign, the comma and one
    // decimal that makes 312 characters.
    EXPECT_EQ(CellText(-1.7976931348623157e308, 1, u',').size(), 312);
}

// Each value goes out with a comma, is turned back to a point and must read back as the identical
// double, with no "-0" for either zero.
TEST(CellTextTest, ClipboardNumbersReadBackExactly) {
    const double values[] = {1234.5678, -0.1, 1e-7, 123456789.125, 1e300, 0.0, -0.0, 1.0 / 3.0};
    for (double v : values) {
        const QString text = ClipboardNumberText(v, u',');
        EXPECT_FALSE(text.contains(u'.')) << v;
        EXPECT_FALSE(text.startsWith(QStringLiteral("-0")) && v == 0.0);
        QString point = text;
        point.replace(u',', u'.');
        const auto back = ReadNumber(point);
        ASSERT_TRUE(back) << v;
        EXPECT_EQ(*back, v);
    }
}

// ReadNumber allows surrounding spaces, a plus sign and an exponent. It turns down empty text, a
// comma, trailing letters, inf and nan, values that overflow, lone or doubled signs, hex and inner
// spaces.
TEST(CellTextTest, ReadNumberAcceptsNumbersOnly) {
    EXPECT_EQ(ReadNumber(u" +1.5 "), 1.5);
    EXPECT_EQ(ReadNumber(u"-2e3"), -2000.0);
    for (const char16_t* bad :
         {u"", u"1,5", u"1.5x", u"inf", u"nan", u"1e999", u"+", u"+-1", u"0x10", u"1 5"}) {
        EXPECT_FALSE(ReadNumber(bad)) << QString::fromUtf16(bad).toStdString();
    }
}

}  // namespace
}  // namespace velora::table
