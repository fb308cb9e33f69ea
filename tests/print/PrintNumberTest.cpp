// The number texts of the data printout and the sizes of the graph printout.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "print/PrintNumber.h"
#include "print/PrintSizes.h"

namespace velora::test {
namespace {

using print::PrintNumber;

// Infinity is used for kinds 1 and 2. Their infinite inputs of either sign print as the same
// padded "?" that NaN gives.
constexpr double kInf = std::numeric_limits<double>::infinity();

// One expected printout: PrintNumber(Kind, Decimals, X) must return exactly Text, padding
// included.
struct NumberCase {
    int Kind;
    int Decimals;
    double X;
    const char* Text;
};

// Kinds 1 and 2 pad every result to a fixed width, 12 and 11 characters in these cases, so Text
// must match with its leading blanks. Any value beyond the prefix steps keeps a mantissa but puts
// "?" where the prefix letter goes: 1e25 prints as "10.00 ?" and 1e-22 as "100.0  ?".
TEST(PrintNumber, TextsOfEveryKind) {
    const NumberCase cases[] = {
        {0, 2, 3.14159, "3.14"},
        {0, 0, 2.6, "3"},
        {0, 3, -1.5, "-1.500"},
        {0, 2, std::nan(""), "?"},
        {1, 4, 1234.56, " 1.235E+0003"},
        {1, 4, -0.000123456, "-1.235E-0004"},
        {1, 0, 0.0, "   0.0E+0000"},
        {1, 4, kInf, "           ?"},
        // The SI prefix: the mantissa's decimals shrink as its integer part grows.
        {2, 4, 0.0123456, "    12.35 m"},
        {2, 4, 1234.56, "     1.235k"},
        {2, 4, -0.0123456, "   -12.35 m"},
        {2, 5, 12345.678, "   12.346 k"},
        {2, 3, 123456.0, "    123   k"},
        {2, 4, 0.001, "     1.000m"},
        {2, 4, 1e-18, "     1.000a"},
        // Rounded before the exponent is taken: 999.96 is 1.000k, not 1000.0 without a prefix.
        {2, 4, 999.96, "     1.000k"},
        {2, 4, 0.0, "     0.000 "},
        {2, 4, std::nan(""), "         ? "},
        {2, 4, kInf, "         ? "},
        {2, 4, -kInf, "         ? "},
        {2, 4, 1e25, "    10.00 ?"},
        {2, 4, 1e-22, "   100.0  ?"},
        // Fewer than 3 decimals: the exponent form.
        {2, 2, 1234.5, "   1.2E+0003"},
    };
    // Each failure streams the kind, the decimals and the input, so the failing row can be found
    // in the table.
    for (const NumberCase& c : cases) {
        EXPECT_EQ(PrintNumber(c.Kind, c.Decimals, c.X).toStdString(), c.Text)
            << "kind " << c.Kind << " decimals " << c.Decimals << " x " << c.X;
    }
}

// The widths sit on and either side of each step. 1999 still gives 800 x 600 and 2000 doubles it.
// 4000 and 4999 share 3200 x 2400, and 5000 gives 4000 x 3000. Every size in the table keeps the
// 4:3 ratio.
TEST(PrintSizes, PrintingBaseFollowsThePageWidth) {
    const std::pair<int, QSize> cases[] = {
        {1999, {800, 600}},   {2000, {1600, 1200}}, {3000, {2400, 1800}},
        {4000, {3200, 2400}}, {4999, {3200, 2400}}, {5000, {4000, 3000}},
    };
    for (const auto& [width, size] : cases)
        EXPECT_EQ(print::PrintingBase(width), size) << width;
}

TEST(PrintSizes, FieldsOfEveryListItemInBothOrientations) {
    const QSize screenPlot(600, 440);
    const QSize current(1234, 567);
    // The two pages swap their sides. Both get a margin of 400, and their limits are the page less
    // 600 in each direction: 4800 becomes 4200 and 6600 becomes 6000.
    const QSize portrait(4800, 6600);
    const QSize landscape(6600, 4800);
    ASSERT_EQ(print::GraphPageMargin(portrait), 400);
    ASSERT_EQ(print::GraphPageMargin(landscape), 400);
    const auto up = print::SizeLimits(portrait, 400);
    const auto across = print::SizeLimits(landscape, 400);
    ASSERT_EQ(up.MaxWidth, 4200);
    ASSERT_EQ(up.MaxHeight, 6000);
    ASSERT_EQ(across.MaxWidth, 6000);
    ASSERT_EQ(across.MaxHeight, 4200);
    // Portrait: the width limits the true-to-scale sizes; landscape: the height does.
    const QSize expected[][2] = {
        {current, current},           {{4200, 6000}, {6000, 4200}}, {{3150, 4500}, {4500, 3150}},
        {{2100, 3000}, {3000, 2100}}, {{1050, 1500}, {1500, 1050}}, {{4200, 3080}, {5727, 4200}},
        {{3150, 2310}, {4295, 3150}}, {{2100, 1540}, {2864, 2100}}, {{1050, 770}, {1432, 1050}},
        {current, current},
    };
    // Items 0 and 9 keep the current size. Items 1 to 4 are the limits and 75, 50 and 25 % of
    // them, for example 4200 to 3150, 2100 and 1050. Items 5 to 8 keep the screen plot's 600:440
    // shape. Portrait is bound by the width: 4200 x 440 / 600 = 3080. Landscape is bound by the
    // height: 4200 x 600 / 440 = 5727.3, kept as 5727.
    ASSERT_EQ(print::SizeChoiceNames().size(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(print::SizeForChoice(i, up, screenPlot, current), expected[i][0]) << i;
        EXPECT_EQ(print::SizeForChoice(i, across, screenPlot, current), expected[i][1]) << i;
    }
}

// The limits here are 4200 wide and 6000 high. 199 is refused and 200 accepted, so 200 is the
// lower bound on both fields. Letters and a decimal comma are refused. Refused names the field
// that failed, or None when both pass.
TEST(PrintSizes, OkAcceptsOnlyWholeNumbersInsideTheLimits) {
    const print::PrintSizeLimits limits{4200, 6000};
    using print::SizeField;
    struct Case {
        const char* Height;
        const char* Width;
        SizeField Refused;
    };
    const Case cases[] = {
        {"199", "300", SizeField::Height}, {"200", "200", SizeField::None},
        {"6000", "4200", SizeField::None}, {"6001", "300", SizeField::Height},
        {"abc", "300", SizeField::Height}, {"300", "199", SizeField::Width},
        {"300", "4201", SizeField::Width}, {"300", "abc", SizeField::Width},
        {"300", "2,5", SizeField::Width},
    };
    for (const Case& c : cases) {
        const auto check = print::CheckPrintSize(QString::fromLatin1(c.Height),
                                                 QString::fromLatin1(c.Width), limits);
        EXPECT_EQ(check.Refused, c.Refused) << c.Height << " x " << c.Width;
    }
    // The height text comes first in the call, but the accepted Size is built as width x height.
    EXPECT_EQ(print::CheckPrintSize(QStringLiteral("6000"), QStringLiteral("4200"), limits).Size,
              QSize(4200, 6000));
}

}  // namespace
}  // namespace velora::test
