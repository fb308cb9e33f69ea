// Numbers for the user: fixed decimals with the program's decimal character, and the exponent
// form where a fixed text would run to hundreds of digits.

#include <gtest/gtest.h>

#include <cmath>

#include "core/NumberText.h"

namespace velora::core {
namespace {

TEST(NumberTextTest, FixedUpToTheUsualWidthThenTheExponentForm) {
    struct Case {
        double Value;
        int Decimals;
        QChar Decimal;
        const char* Text;
    };
    const Case cases[] = {
        {0.2, 2, u',', "0,20"},
        {-3.14159, 3, u'.', "-3.142"},
        {123456789012345.0, 0, u',', "123456789012345"},  // just below the limit: in full
        {1e15, 0, u',', "1E+15"},
        {1e300, 2, u',', "1,00E+300"},
        {-2.5e200, 4, u',', "-2,5000E+200"},
        {1e-200, 4, u',', "0,0000"},
        {-0.001, 2, u',', "0,00"},  // a value that rounds to zero has no sign
        {-0.0, 1, u'.', "0.0"},
        {-0.006, 2, u',', "-0,01"},
        {7.0, 99, u',', "7,000000000000000000000000000000"},  // decimals are capped at 30
        {std::nan(""), 2, u',', "?"},
        {HUGE_VAL, 2, u',', "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FixedText(c.Value, c.Decimals, c.Decimal), QString::fromLatin1(c.Text)) << c.Text;
}

}  // namespace
}  // namespace velora::core
