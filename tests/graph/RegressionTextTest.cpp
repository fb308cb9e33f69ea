// The number format of regression results, and the formulas a fit on transformed axes gives
// back in the quantities of the data, on exact synthetic data.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "expr/ModelText.h"
#include "graph/RegressionCommands.h"
#include "graph/SignificantFormat.h"
#include "graph/TransformData.h"
#include "support/StateFixture.h"

namespace velora::graph {
namespace {

// 99.96 rounded to two figures is 100, which is written 1,0E2; large and small magnitudes such as
// 120000 and 3e-7 take an exponent while 1234.6 stays 1235.
TEST(SignificantFormatTest, WritesSignificantFiguresOnly) {
    struct Case {
        int digits;
        double v;
        const char16_t* text;
    };
    const Case cases[] = {
        {2, 120000, u"1,2E5"},  {2, 0.012, u"0,012"},
        {4, 3e-7, u"3,000E-7"}, {4, 1.23456e-5, u"1,235E-5"},
        {4, -2.5, u"-2,500"},   {4, 0.0, u"0,000"},
        {3, 123.4, u"123"},     {4, 1234.6, u"1235"},
        {2, 99.96, u"1,0E2"},   {5, -0.00012345, u"-0,00012345"},
        {1, 7.0, u"7"},         {3, -4.2e12, u"-4,20E12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatSignificant(c.digits, c.v, u','), QString::fromUtf16(c.text))
            << c.digits << " " << c.v;
    }
}

class BackTranslationTest : public test::StateFixture {};

// Exact data y = f(t) for t = 1..10 is transformed and fitted as a straight line, and the formula
// must come back in the data's quantities: for 5·e^(-0.2t), ln y = ln 5 - 0.2t gives a1 = -0.2 and
// a2 = 5.
TEST_F(BackTranslationTest, FormulaParametersComeBackInTheDataQuantities) {
    struct Case {
        std::uint16_t transform;
        std::function<double(double)> f;
        double a1, a2;
        const char16_t* templ;
    };
    const Case cases[] = {
        {0, [](double t) { return 2 * t + 1; }, 2, 1, u"a1*t+a2"},
        {1, [](double t) { return 3 * std::log(t) + 2; }, 3, 2, u"a1*ln(t)+a2"},
        {2, [](double t) { return 3 * std::log10(t) + 2; }, 3, 2, u"a1*log(t)+a2"},
        {4, [](double t) { return 5 * std::exp(-0.2 * t); }, -0.2, 5, u"a2*exp(a1*t)"},
        {5, [](double t) { return 2 * std::pow(t, 1.5); }, 1.5, 2, u"a2*t^a1"},
        {6, [](double t) { return 2 * std::pow(t, 1.5); }, 1.5, 2, u"a2*t^a1"},
        {8, [](double t) { return 5 * std::pow(10.0, 0.3 * t); }, 0.3, 5, u"a2*10^(a1*t)"},
        {9, [](double t) { return 2 * std::pow(t, 1.5); }, 1.5, 2, u"a2*t^a1"},
        {10, [](double t) { return 2 * std::pow(t, 1.5); }, 1.5, 2, u"a2*t^a1"},
        {16, [](double t) { return t * t; }, 2, 0, u"0.5*a1*t^2+a2*t+a3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transform);
        auto& s = state.Store;
        for (int i = 1; i <= 10; ++i) {
            s.XData[i] = s.XRaw[i] = i;
            s.YData[1][i] = s.YRaw[1][i] = c.f(i);
        }
        s.PointCount = s.RangeLast = 10;
        // Each case starts from untransformed axes, whatever the previous case did.
        s.AxisTransform = 0;
        s.PointOn.Fill(1);
        state.Config.DecimalSeparator = u'.';
        ASSERT_FALSE(TransformValues(state, c.transform, 1).Refused);
        const RegressionOutcome r = ComputeRegression(state, 1, 10, 0);
        ASSERT_TRUE(r.Text.Produced);
        EXPECT_EQ(r.Text.Template, QString::fromUtf16(c.templ));
        // The absolute 1e-9 lets expected zeros, such as a2 = 0 for t², still pass.
        EXPECT_NEAR(*expr::ReadNumber(r.Text.Parameters[0]), c.a1, 1e-4 * std::fabs(c.a1) + 1e-9);
        EXPECT_NEAR(*expr::ReadNumber(r.Text.Parameters[1]), c.a2, 1e-4 * std::fabs(c.a2) + 1e-9);
        if (c.transform == 16) {
            EXPECT_NEAR(*expr::ReadNumber(r.Text.Parameters[2]), 0.0, 1e-9);
        }
    }
}

// From A = -0.2 and B = ln 5: growth factor a = e^-0.2 ≈ 0.81873, b = e^B = 5.00 and T = ln 2 /
// 0.2 ≈ 3.47.
TEST_F(BackTranslationTest, DecayOnLnAxisGivesGrowthFactorAmplitudeAndHalfLife) {
    RegressionTextInput in;
    in.A = -0.2;
    in.B = std::log(5.0);
    in.Da = 3;
    in.Db = 3;
    in.Transform = 4;
    in.Decimal = u'.';
    const RegressionText t = BackTranslate(in);
    EXPECT_EQ(t.Interpretation, QStringLiteral("a=0.81873, b=5.00, T=3.47"));
    EXPECT_EQ(t.Formula, QStringLiteral("5.000*exp(-0.2000*t)"));
    in.Transform = 3;  // no formula for a transform the dialog cannot make
    EXPECT_FALSE(BackTranslate(in).Produced);
}

TEST_F(BackTranslationTest, DerivativeModeSetsA3WithSignificantDigits) {
    // c = 0.004: two fixed decimals would have written "0.00".
    auto& s = state.Store;
    for (int i = 1; i <= 10; ++i) {
        s.XData[i] = s.XRaw[i] = i;
        s.YData[1][i] = s.YRaw[1][i] = i * i + 0.004;
    }
    s.PointCount = s.RangeLast = 10;
    s.PointOn.Fill(1);
    state.Config.DecimalSeparator = u'.';
    state.Graphics.PlotFirst = 1;
    state.Graphics.PlotLast = 10;
    // Transform 16 gives the three-parameter form of the previous test, whose a3 is the constant
    // term, here 0.004.
    ASSERT_FALSE(TransformValues(state, 16, 1).Refused);
    ASSERT_TRUE(PrepareRegression(state));
    RunRegression(state, false);
    EXPECT_NEAR(state.Model.ModelParams[3].Value, 0.004, 1e-9);
    EXPECT_NE(state.Model.ModelParams[3].Text, QStringLiteral("0.00"));
}

}  // namespace
}  // namespace velora::graph
