/*
 * Tests the mathematics mode, where the graph is the model function sampled over a typed range
 * instead of loaded data. The fixture enters the mathematics face. Ok passes a formula with a1 =
 * 2, the min, max and count texts to ComputeModel. Tests check the points produced, the cap and
 * rounding of the count, refused counts, and where the caret goes when a limit has an error.
 */
#include <gtest/gtest.h>

#include "core/ModeTable.h"
#include "expr/MathematicsMode.h"
#include "expr/ModelFunction.h"
#include "support/StateFixture.h"

namespace velora::expr {
namespace {

class MathematicsMode : public test::StateFixture {
  protected:
    MathematicsMode() { core::EnterMathematicsFace(state); }
    ModelOutcome Ok(const char16_t* formula, const char16_t* min, const char16_t* max,
                    const char16_t* count) {
        ModelInput in;
        in.Formula = QString::fromUtf16(formula);
        in.Parameters = {QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0"),
                         QStringLiteral("0")};
        in.MathMin = QString::fromUtf16(min);
        in.MathMax = QString::fromUtf16(max);
        in.MathCount = QString::fromUtf16(count);
        return ComputeModel(state, in);
    }
};

TEST_F(MathematicsMode, TheGraphIsTheFunctionOverTheRange) {
    // 11 points over 0..10 give a step of 1, so point i has x = i − 1 and, with a1 = 2, y = 2(i −
    // 1) in both the data and the raw arrays.
    ASSERT_TRUE(Ok(u"a1*t", u"0", u"10", u"11").Ok);
    const auto& s = state.Store;
    EXPECT_EQ(s.PointCount, 11u);
    EXPECT_EQ(s.RangeLast, 11u);
    for (int i = 1; i <= 11; ++i) {
        EXPECT_EQ(s.XData[i], i - 1.0);
        EXPECT_EQ(s.XRaw[i], i - 1.0);
        EXPECT_EQ(s.ModelF[i], 2.0 * (i - 1));
        EXPECT_EQ(s.YData[1][i], 2.0 * (i - 1));
        EXPECT_EQ(s.YRaw[1][i], 2.0 * (i - 1));
    }
    // Finishing marks the mode, clears the axis transform and takes the formula as title.
    FinishMathematicsMode(state);
    EXPECT_EQ(s.MathMode, 1);
    EXPECT_EQ(s.AxisTransform, 0);
    EXPECT_EQ(s.Title, QStringLiteral("a1*t"));
}

TEST_F(MathematicsMode, LimitsAreExpressionsAndTheCountIsCapped) {
    ASSERT_TRUE(Ok(u"sin(t)", u"-pi", u"2*pi", u"5000").Ok);
    // A count of 5000 is capped to 4396, and the first and last x are exactly the limits −pi and
    // 2pi.
    EXPECT_EQ(state.Store.PointCount, 4396u);
    EXPECT_DOUBLE_EQ(state.Store.XData[1], -3.141592653589793);
    EXPECT_DOUBLE_EQ(state.Store.XData[4396], 2 * 3.141592653589793);
    // The count is rounded to the nearest whole number, read with a decimal comma and surrounding
    // spaces ignored: 10,6 gives 11.
    EXPECT_EQ(MathCountOf(QStringLiteral("4396,4")), 4396);
    EXPECT_EQ(MathCountOf(QStringLiteral(" 10,6 ")), 11);
}

// A count below one would make N negative; one value would divide 0 by 0.
TEST_F(MathematicsMode, CountsBelowOneAreRefusedAndOneIsTheMinimum) {
    // "0,4" rounds to 0 and "mange" is not a number, so all four are refused in the count field
    // without a dialog.
    for (const char16_t* count : {u"0", u"-3", u"0,4", u"mange"}) {
        const ModelOutcome r = Ok(u"t", u"0", u"10", count);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Field, ModelField::MathCount);
        EXPECT_EQ(state.Store.OperationFailed, 1);
    }
    EXPECT_TRUE(dialog.Texts().isEmpty());
    // A count of one is allowed and gives a single point at the lower limit: t = 3, t + 1 = 4.
    ASSERT_TRUE(Ok(u"t+1", u"3", u"10", u"1").Ok);
    EXPECT_EQ(state.Store.PointCount, 1u);
    EXPECT_EQ(state.Store.XData[1], 3.0);
    EXPECT_EQ(state.Store.YData[1][1], 4.0);
}

TEST_F(MathematicsMode, AnErrorInALimitPutsTheCaretThere) {
    // "2*(1" lacks its closing bracket, so the error lies at position 4 of the max field, and one
    // dialog says so.
    const ModelOutcome r = Ok(u"t", u"0", u"2*(1", u"11");
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Field, ModelField::MathMax);
    EXPECT_EQ(r.Position, 4);
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("fejl: ) forventet")});
}

}  // namespace
}  // namespace velora::expr
