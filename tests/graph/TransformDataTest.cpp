// "Diff - ln": the smoothed derivative, the logarithms and their refusals.

#include <gtest/gtest.h>

#include <cmath>

#include "core/AxisLabels.h"
#include "graph/TransformData.h"
#include "support/StateFixture.h"

namespace velora::graph {
namespace {

class TransformDataTest : public test::StateFixture {
  protected:
    void Points(int n, double (*f)(double), double x0 = 0.0) {
        auto& s = state.Store;
        for (int i = 1; i <= n; ++i) {
            s.XData[i] = s.XRaw[i] = x0 + (i - 1);
            s.YData[1][i] = s.YRaw[1][i] = f(x0 + (i - 1));
        }
        s.PointCount = s.RangeLast = static_cast<std::uint32_t>(n);
    }
};

TEST_F(TransformDataTest, DerivativeOfASquareWithWidthsOneAndThree) {
    Points(11, [](double t) { return t * t; });  // t = 0..10
    for (const std::uint16_t width : {std::uint16_t{1}, std::uint16_t{3}}) {
        SCOPED_TRACE(width);
        ASSERT_FALSE(TransformValues(state, core::TransformDerivative, width).Refused);
        const auto& s = state.Store;
        EXPECT_DOUBLE_EQ(s.YData[1][1], 1.0);
        EXPECT_DOUBLE_EQ(s.XData[1], 0.5);
        for (int i = 2; i <= 10; ++i) {
            EXPECT_DOUBLE_EQ(s.XData[i], i - 1.0);
            EXPECT_DOUBLE_EQ(s.YData[1][i], 2.0 * (i - 1));
        }
        EXPECT_DOUBLE_EQ(s.YData[1][11], 19.0);
        EXPECT_DOUBLE_EQ(s.XData[11], 9.5);
        EXPECT_EQ(s.YRaw[1][4], 9.0);  // the untransformed copy stays
        EXPECT_EQ(state.Analysis.SmoothingWidth, width);
    }
}

TEST_F(TransformDataTest, LnIsRefusedNamingAtMostFivePoints) {
    Points(
        8, [](double t) { return t - 6.0; }, 1.0);  // y <= 0 at points 1..6
    const TransformOutcome r = TransformValues(state, core::TransformLnY, 1);
    EXPECT_TRUE(r.Refused);
    EXPECT_EQ(dialog.Texts(),
              QStringList{QStringLiteral("Negative data og 0 på 2.aksen\r\nnr:1, 2, 3, 4, 5, ")});
    EXPECT_EQ(state.Store.AxisTransform, 0);
    EXPECT_EQ(state.Store.OperationFailed, 1);
    EXPECT_EQ(state.Store.YData[1][1], -5.0);  // shown untransformed
}

// The refusal says what the values are and, with more than one graph shown, which graph holds
// them: every shown graph is transformed.
TEST_F(TransformDataTest, LnRefusalNamesTheCauseAndTheGraph) {
    struct Case {
        double Third;  // graph 3's value at point 2 (graph 1 is positive)
        bool ThirdOn;  // graph 3 shown
        std::uint16_t T;
        const char16_t* Text;  // empty: the transform is applied
    };
    const Case cases[] = {
        {0.0, true, core::TransformLnY, u"Data lig med 0 på 2.aksen i graf 3\r\nnr:2, "},
        {-1.0, true, core::TransformLogY, u"Negative data på 2.aksen i graf 3\r\nnr:2, "},
        {0.0, false, core::TransformLnY, u""},
        {0.0, true, core::TransformLnX, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.T);
        Points(
            3, [](double t) { return t; }, 1.0);
        auto& s = state.Store;
        s.ColumnOn[3] = c.ThirdOn ? 1 : 0;
        for (int i = 1; i <= 3; ++i)
            s.YData[3][i] = s.YRaw[3][i] = i == 2 ? c.Third : 1.0;
        s.AxisTransform = 0;
        const qsizetype asked = dialog.Texts().size();
        const TransformOutcome r = TransformValues(state, c.T, 1);
        const QString text = QString::fromUtf16(c.Text);
        EXPECT_EQ(r.Refused, !text.isEmpty());
        EXPECT_EQ(dialog.Texts().mid(asked), text.isEmpty() ? QStringList{} : QStringList{text});
        ASSERT_FALSE(TransformValues(state, 0, 1).Refused);
    }
    // Zeros and negative values of the first axis together.
    Points(
        4, [](double t) { return t + 5.0; }, -1.0);
    EXPECT_TRUE(TransformValues(state, core::TransformLnX, 1).Refused);
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("Negative data og 0 på 1.aksen\r\nnr:1, 2, "));
}

TEST_F(TransformDataTest, LogarithmsOfBothAxes) {
    Points(
        3, [](double t) { return std::exp(t); }, 1.0);
    ASSERT_FALSE(TransformValues(state, core::TransformLnY | core::TransformLogX, 1).Refused);
    EXPECT_DOUBLE_EQ(state.Store.YData[1][2], 2.0);
    EXPECT_DOUBLE_EQ(state.Store.XData[3], std::log10(3.0));
    // Back to linear: the untransformed values return.
    ASSERT_FALSE(TransformValues(state, 0, 1).Refused);
    EXPECT_DOUBLE_EQ(state.Store.YData[1][2], std::exp(2.0));
}

TEST_F(TransformDataTest, FlatStepsAreTestedEveryTime) {
    // A flag left from earlier data says the steps rise; all x are equal now (a mathematics
    // range with min = max), which must not reach the division.
    Points(4, [](double t) { return t; });
    for (int i = 1; i <= 4; ++i)
        state.Store.XRaw[i] = state.Store.XData[i] = 2.0;
    state.Analysis.DifferentiationPossible = true;
    const TransformOutcome r = TransformValues(state, core::TransformDerivative, 1);
    EXPECT_TRUE(r.Refused);
    EXPECT_EQ(dialog.Texts(),
              QStringList{QStringLiteral("differentiation ikke mulig\r\nfx ved måling: 3")});
    EXPECT_EQ(state.Store.AxisTransform, 0);
    EXPECT_TRUE(std::isfinite(state.Store.YData[1][2]));
}

TEST_F(TransformDataTest, ValuesAreCheckedBeforeEveryLogarithm) {
    // The axis was ln already; a changed width must not take ln of the new non-positive value.
    Points(
        3, [](double t) { return t; }, 1.0);
    ASSERT_FALSE(TransformValues(state, core::TransformLnY, 1).Refused);
    state.Store.YRaw[1][2] = -1.0;
    EXPECT_TRUE(TransformValues(state, core::TransformLnY, 2).Refused);
    EXPECT_EQ(state.Store.YData[1][2], -1.0);
}

}  // namespace
}  // namespace velora::graph
