// "Præcis fit" on small fixtures: the cases where the data do not fix the parameters, the
// refusals, steps into points where f cannot be computed, the press in the window's state and
// the memo's texts.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "expr/FitRun.h"
#include "expr/FitSearch.h"
#include "expr/ModelFunction.h"
#include "expr/PreciseFit.h"
#include "expr/PreciseFitReport.h"
#include "support/StateFixture.h"

namespace velora::expr {
namespace {

PreciseFitResult Fit(const char16_t* formula, const std::vector<double>& t,
                     const std::vector<double>& y, std::array<double, 4> start,
                     std::array<bool, 4> takesPart) {
    PreciseFitInput input;
    input.Formula = QString::fromUtf16(formula);
    input.T = t;
    input.Y = y;
    input.Start = start;
    input.TakesPart = takesPart;
    return FitPrecisely(input);
}

TEST(PreciseFit, ExactDataLeaveNoResidualAndNoUncertainty) {
    const std::vector<double> t{0, 1, 2, 3, 4};
    const std::vector<double> y{1, 4, 7, 10, 13};
    const PreciseFitResult r = Fit(u"a1*t+a2", t, y, {1, 0}, {true, true});
    ASSERT_EQ(r.Status, PreciseStatus::Converged);
    EXPECT_NEAR(r.Values[0], 3.0, 1e-12);
    EXPECT_NEAR(r.Values[1], 1.0, 1e-12);
    EXPECT_LT(r.E, 1e-24);
    EXPECT_LT(r.S, 1e-12);
    EXPECT_LT(r.U[0], 1e-12);
    EXPECT_EQ(r.Df, 3);
}

TEST(PreciseFit, OnePointMoreThanParametersGivesOneDegreeOfFreedom) {
    const PreciseFitResult r =
        Fit(u"a1*exp(-a2*t)", {0, 1, 2}, {10, 6, 3.5}, {8, 0.3}, {true, true});
    ASSERT_EQ(r.Status, PreciseStatus::Converged);
    EXPECT_EQ(r.Df, 1);
    EXPECT_NEAR(r.S, std::sqrt(r.E), 1e-15);
    EXPECT_GT(r.U[0], 0.0);
}

TEST(PreciseFit, RefusesAsManyParametersAsPointsAndAStartWhereFFails) {
    const PreciseFitResult tooFew = Fit(u"a1*t+a2", {1, 2}, {1, 2}, {1, 1}, {true, true});
    EXPECT_EQ(tooFew.Status, PreciseStatus::Refused);
    EXPECT_EQ(tooFew.Message,
              QStringLiteral("Præcis fit kræver flere punkter end parametre (2 punkter, 2 "
                             "parametre)"));
    // At the start f fails at t = 3 (the root of a negative number).
    const PreciseFitResult failing =
        Fit(u"sqr(a1-t)", {0, 1, 2, 3}, {1, 1, 1, 1}, {2.5, 0}, {true, false});
    EXPECT_EQ(failing.Status, PreciseStatus::Refused);
    EXPECT_EQ(failing.Values[0], 2.5);
}

// A decay in large or small units fits as the same decay in ordinary ones. The amplitude's column
// of J is then some 1e16 times smaller or larger than the rate's, which must not make the step
// leave either parameter out; and the offset, near 0, is as determined as in ordinary units.
TEST(PreciseFit, DataInLargeOrSmallUnitsFitAsInOrdinaryOnes) {
    std::vector<double> t, y;
    for (int i = 0; i <= 20; ++i) {
        t.push_back(0.5 * i);
        y.push_back(std::exp(-0.3 * t.back()) + 0.001 * std::sin(7.0 * i));
    }
    const char16_t* model = u"a1*exp(-a2*t)+a3";
    const PreciseFitResult plain = Fit(model, t, y, {1.2, 0.2, 0}, {true, true, true});
    ASSERT_EQ(plain.Status, PreciseStatus::Converged);
    for (const double unit : {1e10, 1e16, 1e-10, 1e-16}) {
        std::vector<double> scaled = y;
        for (double& v : scaled)
            v *= unit;
        const PreciseFitResult r = Fit(model, t, scaled, {1.2 * unit, 0.2, 0}, {true, true, true});
        EXPECT_EQ(r.Status, PreciseStatus::Converged) << unit;
        for (const std::size_t k : {0, 2}) {
            EXPECT_NEAR(r.Values[k] / unit, plain.Values[k], 1e-9) << unit << " a" << k + 1;
            EXPECT_NEAR(r.U[k] / unit, plain.U[k], 1e-6 * plain.U[k]) << unit << " u" << k + 1;
        }
        EXPECT_NEAR(r.Values[1], plain.Values[1], 1e-9) << unit;
        EXPECT_NEAR(r.U[1], plain.U[1], 1e-6 * plain.U[1]) << unit;
    }
}

// The parameters that the data cannot fix are named; a parameter f does not mention is one.
TEST(PreciseFit, NamesTheParametersTheDataDoNotDetermine) {
    const std::vector<double> t{1, 2, 3, 4, 5};
    const std::vector<double> y{2.1, 3.9, 6.2, 7.8, 10.1};
    const PreciseFitResult redundant = Fit(u"a1*a2*t", t, y, {1, 1}, {true, true});
    EXPECT_EQ(redundant.Status, PreciseStatus::NotDetermined);
    EXPECT_NE(redundant.Undetermined[0], redundant.Undetermined[1]);

    // A parameter the data fix at 0 (an exact line through the origin) is determined, however
    // small the value the method ends on.
    const PreciseFitResult origin = Fit(u"a1*t+a2", t, {2, 4, 6, 8, 10}, {1, 1}, {true, true});
    EXPECT_EQ(origin.Status, PreciseStatus::Converged);
    EXPECT_FALSE(origin.Undetermined[1]);
    EXPECT_NEAR(origin.Values[1], 0.0, 1e-9);
    EXPECT_TRUE(std::isfinite(origin.U[1]));

    const PreciseFitResult absent = Fit(u"a1*t", t, y, {1, 0, 7}, {true, false, true});
    EXPECT_EQ(absent.Status, PreciseStatus::NotDetermined);
    EXPECT_FALSE(absent.Undetermined[0]);
    EXPECT_TRUE(absent.Undetermined[2]);
    EXPECT_TRUE(std::isinf(absent.U[2]));
    EXPECT_NEAR(absent.Values[0], 2.0, 0.05);
    EXPECT_EQ(absent.Values[2], 7.0);
}

// The first full step from a1 = 100 lands where sqr(a1 - t) cannot be computed; the fit goes
// on with shorter steps.
TEST(PreciseFit, AStepWhereFFailsIsOnlyRejected) {
    std::vector<double> t, y;
    for (int i = 0; i <= 4; ++i) {
        t.push_back(i);
        y.push_back(std::sqrt(5.0 - i));
    }
    const PreciseFitResult r = Fit(u"sqr(a1-t)", t, y, {100}, {true});
    ASSERT_EQ(r.Status, PreciseStatus::Converged);
    EXPECT_NEAR(r.Values[0], 5.0, 1e-9);
}

class PreciseFitPress : public test::StateFixture {
  protected:
    PreciseFitPress() {
        std::vector<double> x, y;
        for (int i = 0; i < 12; ++i) {
            x.push_back(i);
            y.push_back(5.0 * std::exp(-0.3 * i) + 1.0 + ((i % 3) - 1) * 0.01);
        }
        PutGraphPoints(state, x, y);
        state.Model.ModelFormula = QStringLiteral("a1*exp(-a2*t)+a3");
        state.Model.ModelParams[1].Value = 4;
        state.Model.ModelParams[2].Value = 0.2;
        state.Model.ModelParams[3].Value = 0.5;
    }
};

// With the smooth curve on, the residuals are still taken at the points.
TEST_F(PreciseFitPress, TakesTheParametersDrawsTheCurveAndWritesTheMemo) {
    state.Store.ModelSmooth = 1;
    state.Store.ModelGridCount = 100;
    const PreciseFitResult r = PressPreciseFit(state, {true, true, true, false});
    ASSERT_EQ(r.Status, PreciseStatus::Converged);
    EXPECT_NEAR(state.Model.ModelParams[1].Value, 5.0, 0.05);
    EXPECT_NEAR(state.Model.ModelParams[2].Value, 0.3, 0.01);
    EXPECT_DOUBLE_EQ(ErrorSum(state), r.E);
    EXPECT_EQ(
        memo.Lines(),
        QStringList({QStringLiteral("Præcis fit: f(t) = a1*exp(-a2*t)+a3"),
                     QStringLiteral("a1 = 4,9935 ± 0,0091"), QStringLiteral("a2 = 0,2995 ± 0,0015"),
                     QStringLiteral("a3 = 1,0002 ± 0,0077"),
                     QStringLiteral("E = 0,00074002  frihedsgrader: 9  s = 0,0090678")}));
    EXPECT_TRUE(dialog.Texts().isEmpty());
}

TEST_F(PreciseFitPress, AFitWithoutResultLeavesTheParametersAndSaysWhy) {
    state.Model.ModelFormula = QStringLiteral("a1*a2*exp(-a3*t)");
    const PreciseFitResult r = PressPreciseFit(state, {true, true, true, false});
    EXPECT_EQ(r.Status, PreciseStatus::NotDetermined);
    EXPECT_EQ(state.Model.ModelParams[1].Value, 4.0);
    EXPECT_EQ(state.Model.ModelParams[2].Value, 0.2);
    ASSERT_EQ(dialog.Texts().size(), 1);
    EXPECT_TRUE(dialog.Texts()[0].startsWith(QStringLiteral("Data bestemmer ikke a")));
    EXPECT_TRUE(memo.Lines().isEmpty());
}

TEST(PreciseFitText, RoundsTheValueToTheUncertaintysSecondDigit) {
    const struct {
        double v, u;
        char decimal;
        const char* text;
    } cases[] = {
        {213.809, 12.354, ',', "214 ± 12"},    {0.547237, 0.10456, ',', "0,55 ± 0,10"},
        {1.23456, 0.0996, '.', "1.23 ± 0.10"}, {123456.0, 1234.0, ',', "123500 ± 1200"},
        {-0.5, 0.0, ',', "-0,5 ± 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UncertainValueText(c.v, c.u, QChar::fromLatin1(c.decimal)),
                  QString::fromUtf8(c.text));
    }
}

}  // namespace
}  // namespace velora::expr
