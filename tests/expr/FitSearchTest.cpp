/*
 * Tests for the automatic fit search, the error sum, the parameter spin buttons and the fit
 * window, all run on the shared StateFixture state and its recording memo, hooks, dialog and
 * status. Squares loads ten points with y = t². Model stores a formula and its start parameters
 * and then computes the model values. A test can then run a search or a spin and check the
 * parameters, the curve it drew, the error it reported and any messages shown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "expr/FitRun.h"
#include "expr/FitSearch.h"
#include "expr/ModelFunction.h"
#include "support/StateFixture.h"

namespace velora::expr {
namespace {

class FitSearch : public test::StateFixture {
  protected:
    // Points t = 0..9 with y = t².
    void Squares() {
        std::vector<double> x, y;
        for (int t = 0; t <= 9; ++t) {
            x.push_back(t);
            y.push_back(t * t);
        }
        PutGraphPoints(state, x, y);
    }
    // Parameters are numbered from 1. Each value is written both to ModelParams and to the formula
    // lines, so the evaluator sees the same ak.
    void Model(const char16_t* formula, std::initializer_list<double> params) {
        state.Model.ModelFormula = QString::fromUtf16(formula);
        int k = 1;
        for (double v : params) {
            state.Model.ModelParams[k].Value = v;
            state.Formulas.Line[k].Value = v;
            ++k;
        }
        // The starting model must compute, or the test has nothing to fit.
        ASSERT_FALSE(ComputeModelValues(state).Failed);
    }
};

TEST_F(FitSearch, AutoFitsTheSquaresAndWritesTheErrorToTheMemo) {
    Squares();
    Model(u"a1*t^2", {0.5});
    state.Model.ModelSteps[1] = 0.1;
    // Fits only the parameters that the formula names; the start is a1 = 0.5 with a step of 0.1
    // toward the exact a1 = 1.
    const FitReport r = AutoFit(state, FitParameters(state.Model.ModelFormula));
    ASSERT_TRUE(r.Ok);
    EXPECT_NEAR(state.Model.ModelParams[1].Value, 1.0, 1e-3);
    EXPECT_LT(r.E, 1e-2);
    ASSERT_EQ(memo.Lines().size(), 1);
    // The search writes exactly one memo line, in the same form FitErrorText gives for the
    // reported error.
    EXPECT_EQ(memo.Lines().front(), FitErrorText(state, r.E));
    EXPECT_TRUE(memo.Lines().front().contains(u','));  // the configured decimal character
}

// The curve, the trial values and the reported error all belong to the parameters reported, not
// to the last trial that was tried and thrown away.
TEST_F(FitSearch, ReportsAndDrawsTheFinalParameters) {
    Squares();
    Model(u"a1*t^2+a2", {0.7, 3});
    state.Model.ModelSteps[1] = 0.1;
    state.Model.ModelSteps[2] = 1;
    // The four flags pick which of a1..a4 take part, here a1 and a2.
    const FitReport r = RunAutoSearch(state, {true, true, false, false});
    ASSERT_TRUE(r.Ok);
    const double a1 = state.Model.ModelParams[1].Value;
    const double a2 = state.Model.ModelParams[2].Value;
    double e = 0;
    for (int t = 0; t <= 9; ++t) {
        const double f = a1 * t * t + a2;
        // ModelF is indexed from 1, so the point at t sits at index t + 1.
        EXPECT_DOUBLE_EQ(state.Store.ModelF[t + 1], f);
        e += (f - t * t) * (f - t * t);
    }
    // The tolerance grows with e, so it is relative for large sums and absolute near zero.
    EXPECT_NEAR(r.E, e, 1e-9 * (1 + e));
    // The last hook call redraws, so the screen shows the final parameters.
    EXPECT_EQ(hooks.Log.back(), QStringLiteral("Redraw"));
}

// A trial that cannot be computed is not kept, and it does not stop the search.
TEST_F(FitSearch, TrialsThatCannotBeComputedAreNotKept) {
    Squares();
    // Because sqr is a square root, a trial with a2 > 0 makes sqr(t − a2) fail at t = 0. The
    // search must skip those trials without a dialog, so a2 ends at 0 or below.
    Model(u"a1*sqr(t-a2)^4", {0.5, 0});
    state.Model.ModelSteps[1] = 0.1;
    state.Model.ModelSteps[2] = 0.4;
    const FitReport r = RunAutoSearch(state, {true, true, false, false});
    ASSERT_TRUE(r.Ok);
    EXPECT_LE(state.Model.ModelParams[2].Value, 0.0);
    EXPECT_TRUE(dialog.Texts().isEmpty());
}

// With the smooth curve on, the error still pairs f(x of point i) with y of point i.
TEST_F(FitSearch, ErrorSumIgnoresTheSmoothGrid) {
    // With a 100-point smooth grid, ModelF holds grid values, yet ErrorSum must still compare each
    // data point with f at that point's own x.
    Squares();
    state.Store.ModelSmooth = 1;
    state.Store.ModelGridCount = 100;
    Model(u"t^2", {});
    EXPECT_EQ(ErrorSum(state), 0.0);
    EXPECT_DOUBLE_EQ(state.Store.ModelF[100], 81.0);  // the grid's last value is drawn
    Model(u"t^2+1", {});
    // Each of the ten points is off by exactly 1, so the sum is 10.
    EXPECT_DOUBLE_EQ(ErrorSum(state), 10.0);
}

TEST_F(FitSearch, ErrorSumCoversTheAnalysisRange) {
    Squares();
    Model(u"t^2+1", {});
    // Only points 3 to 5 count, each off by 1, so the sum is 3.
    state.Store.RangeFirst = 3;
    state.Store.RangeLast = 5;
    EXPECT_DOUBLE_EQ(ErrorSum(state), 3.0);
}

TEST_F(FitSearch, SpinButtonsMoveByTheStepOrSayWhyNot) {
    Squares();
    Model(u"a1*t^2", {1.0, 2.0});
    state.Model.ModelSteps[1] = 0.5;
    state.Model.ModelSteps[2] = 0.1;
    // One press moves a1 by its step, from 1 to 1.5, and recomputes the curve; ModelF[10] is at t
    // = 9, so it is 1.5·81.
    EXPECT_EQ(SpinParameter(state, 1, +1), SpinOutcome::Computed);
    EXPECT_DOUBLE_EQ(state.Model.ModelParams[1].Value, 1.5);
    EXPECT_DOUBLE_EQ(state.Store.ModelF[10], 1.5 * 81);

    state.Model.ModelSteps[1] = 1e-6;
    // A step of 1e-6 is refused. a2 does not appear in the formula, so it cannot spin; each
    // refusal shows one dialog text, in the order below.
    EXPECT_EQ(SpinParameter(state, 1, -1), SpinOutcome::StepTooSmall);
    EXPECT_EQ(SpinParameter(state, 2, -1), SpinOutcome::NotInFormula);
    EXPECT_EQ(dialog.Texts(), (QStringList{QStringLiteral("stepværdi 1 for lille"),
                                           QStringLiteral("a2 indgår ikke i f(t)")}));
}

TEST_F(FitSearch, AFailedTrialHidesTheCurve) {
    Squares();
    // Lowering a1 from 1 to 0 makes ln(t + 0) fail at t = 0.
    Model(u"ln(t+a1)", {1.0});
    state.Graphics.ModelShown = 1;
    state.Model.ModelSteps[1] = 1.0;
    EXPECT_EQ(SpinParameter(state, 1, -1), SpinOutcome::Failed);
    EXPECT_EQ(state.Graphics.ModelShown, 0);
    EXPECT_EQ(state.Store.OperationFailed, 1);
    EXPECT_EQ(dialog.Texts(),
              QStringList{QStringLiteral("Fejl ved udregning: neg. udtryk kan ikke udregnes")});
}

// On opening, a zero step becomes a tenth of its parameter (5.5e-4 gives 5.5e-5), and a non-zero
// step is kept. The boxes show four decimals with the configured comma. Closing writes the full
// value back as text and into the formula lines.
TEST_F(FitSearch, OpeningSetsZeroStepsToATenthAndClosingKeepsFullPrecision) {
    Squares();
    Model(u"a1*t+a2+a3", {5.5e-4, -6.2e-6, 2});
    state.Model.ModelSteps[3] = 0.3;
    ASSERT_TRUE(OpenFit(state));
    EXPECT_DOUBLE_EQ(state.Model.ModelSteps[1], 5.5e-5);
    EXPECT_DOUBLE_EQ(state.Model.ModelSteps[3], 0.3);
    EXPECT_EQ(status.Messages.back(), QStringLiteral("f(t) = a1*t+a2+a3"));
    EXPECT_EQ(FitBoxText(state, 5.5e-4), QStringLiteral("0,0006"));
    EXPECT_EQ(FitBoxText(state, -6.2e-6), QStringLiteral("0,0000"));
    CloseFit(state);
    EXPECT_EQ(state.Model.ModelParams[1].Text, QStringLiteral("0.00055"));
    EXPECT_EQ(state.Model.ModelParams[2].Text, QStringLiteral("-6.2e-06"));
    EXPECT_EQ(state.Formulas.Line[2].Value, -6.2e-6);
}

// The fixture starts with no graph points, so the window refuses to open.
TEST_F(FitSearch, TheWindowNeedsPoints) {
    EXPECT_FALSE(OpenFit(state));
}

}  // namespace
}  // namespace velora::expr
