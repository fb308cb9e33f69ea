/*
 * Checks that ShortestNumberText writes doubles with a point, never a comma, and with enough
 * digits to read back exactly, such as 0.1 as "0.1".
 */
#include <gtest/gtest.h>

#include <charconv>

#include "expr/ModelText.h"

namespace velora::expr {
namespace {

TEST(ModelText, NumbersAreShortestAndExact) {
    for (double v : {0.1, 1.0 / 3, -2.5e-300, 6.02214076e23, 12345678901.0}) {
        const std::string text = ShortestNumberText(v);
        EXPECT_EQ(text.find(','), std::string::npos);
        double back = 0;
        // from_chars does not depend on the locale, so a result equal to v shows that no digit was
        // lost.
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, v);
    }
    EXPECT_EQ(ShortestNumberText(0.1), "0.1");
}

}  // namespace
}  // namespace velora::expr
