// The one number reader, and the readers of replies, file fields and typed numbers built on it:
// they must agree on every text, apart from whether a comma counts as the point.

#include <gtest/gtest.h>

#include <QString>
#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "acquisition/DecoderTable.h"
#include "core/text/NumberRead.h"
#include "expr/ModelText.h"
#include "files/DataFileText.h"
#include "graph/AxesSettings.h"
#include "table/CellText.h"

namespace velora::core::text {
namespace {

struct Case {
    const char* Text;
    std::optional<double> WithPoint;  // a comma is no part of a number
    std::optional<double> WithComma;  // a comma is the decimal point
};

// clang-format off
const Case kCases[] = {
    {"1.5", 1.5, 1.5},
    {" \t-0.25\t ", -0.25, -0.25},
    {"+3", 3.0, 3.0},
    {".5", 0.5, 0.5},
    {"5.", 5.0, 5.0},
    {"-.5e1", -5.0, -5.0},
    {"2E-3", 0.002, 0.002},
    {"1e+2", 100.0, 100.0},
    {" 1.23456780000000E+0007", 12345678.0, 12345678.0},
    {"1,5", std::nullopt, 1.5},
    {",5", std::nullopt, 0.5},
    {"1,5,0", std::nullopt, std::nullopt},
    {"1.5,0", std::nullopt, std::nullopt},
    // One sign at most: a second one makes it no number, whichever comes first.
    {"+-5", std::nullopt, std::nullopt},
    {"-+5", std::nullopt, std::nullopt},
    {"--5", std::nullopt, std::nullopt},
    {"++5", std::nullopt, std::nullopt},
    {"+-.5", std::nullopt, std::nullopt},
    {"1e+-5", std::nullopt, std::nullopt},
    {"", std::nullopt, std::nullopt},
    {"  ", std::nullopt, std::nullopt},
    {"+", std::nullopt, std::nullopt},
    {".", std::nullopt, std::nullopt},
    {"-.", std::nullopt, std::nullopt},
    {"1e", std::nullopt, std::nullopt},
    {"1e+", std::nullopt, std::nullopt},
    {"e5", std::nullopt, std::nullopt},
    {"1 5", std::nullopt, std::nullopt},
    {"- 5", std::nullopt, std::nullopt},
    {"1.5.", std::nullopt, std::nullopt},
    {"1.5x", std::nullopt, std::nullopt},
    {"inf", std::nullopt, std::nullopt},
    {"-inf", std::nullopt, std::nullopt},
    {"nan", std::nullopt, std::nullopt},
    {"0x10", std::nullopt, std::nullopt},
    {"1e999", std::nullopt, std::nullopt},
    {"-1e999", std::nullopt, std::nullopt},
    {"\"", std::nullopt, std::nullopt},
};
// clang-format on

TEST(NumberReadTest, ReadsTheGrammarWithEitherCommaRule) {
    for (const Case& c : kCases) {
        EXPECT_EQ(ReadNumber(std::string_view(c.Text), DecimalComma::Refused), c.WithPoint)
            << c.Text;
        EXPECT_EQ(ReadNumber(std::string_view(c.Text), DecimalComma::Accepted), c.WithComma)
            << c.Text;
        const QString text = QString::fromLatin1(c.Text);
        EXPECT_EQ(ReadNumber(QStringView(text), DecimalComma::Refused), c.WithPoint) << c.Text;
        EXPECT_EQ(ReadNumber(QStringView(text), DecimalComma::Accepted), c.WithComma) << c.Text;
    }
}

TEST(NumberReadTest, EveryReaderOfTheProgramAgrees) {
    for (const Case& c : kCases) {
        const QString text = QString::fromLatin1(c.Text);
        EXPECT_EQ(files::ParseNumber(text), c.WithPoint) << "data file field " << c.Text;
        EXPECT_EQ(table::ReadNumber(text), c.WithPoint) << "table cell " << c.Text;
        EXPECT_EQ(acquisition::ReadStrictNumber(QByteArray(c.Text)), c.WithComma)
            << "reply " << c.Text;
        EXPECT_EQ(expr::ReadNumber(text), c.WithComma) << "typed number " << c.Text;
        EXPECT_EQ(graph::ParseUserNumber(text), c.WithComma) << "axis field " << c.Text;
    }
}

TEST(NumberReadTest, RefusesCharactersOutsideAsciiAndReadsLongTexts) {
    EXPECT_EQ(ReadNumber(QStringView(u"1\u00B75")), std::nullopt);
    EXPECT_EQ(ReadNumber(QStringView(u"\u22125")), std::nullopt);  // a minus sign
    // Longer than a stack buffer: read all the same, from the heap.
    const QString longZero = QStringLiteral("0.") + QString(100, u'0') + QStringLiteral("1");
    EXPECT_EQ(ReadNumber(QStringView(longZero)), 1e-101);
    EXPECT_EQ(ReadNumber(QStringView(longZero + u'x')), std::nullopt);
}

// Plain decimals of up to 17 digits, read without the library where they are short enough:
// the value must be the double from_chars reads, to the last bit (and the sign of a zero).
TEST(NumberReadTest, PlainDecimalsReadAsTheLibraryReadsThem) {
    std::mt19937_64 next(0x2545F4914F6CDD1DULL);
    int failures = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string text = next() % 3 == 0 ? "-" : "";
        const int digits = 1 + static_cast<int>(next() % 17);
        const int point = static_cast<int>(next() % (digits + 2)) - 1;  // -1: none
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text += '.';
            text += static_cast<char>('0' + (d == 0 && next() % 4 == 0 ? 0 : next() % 10));
        }
        if (point == digits)
            text += '.';
        double expected = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const std::optional<double> read = ReadNumber(std::string_view(text));
        if ((!read ||
             std::bit_cast<std::uint64_t>(*read) != std::bit_cast<std::uint64_t>(expected)) &&
            ++failures <= 10)
            ADD_FAILURE() << text;
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace velora::core::text
