/*
 * Tests the model function dialog's computation, ComputeModel. Line loads ten points with y = 2x.
 * Input builds a ModelInput from a formula and four parameter texts, with colour red. ComputeModel
 * evaluates each parameter text in turn, stores the formula into the model line, and computes the
 * curve at the points, on a smooth grid, or as sound samples. On failure it reports the box and
 * position of the error. Further tests cover opening the dialog, finding parameters in a formula,
 * and resetting to f(t) = t.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "expr/FitRun.h"
#include "expr/ModelFunction.h"
#include "support/StateFixture.h"

namespace velora::expr {
namespace {

class ModelFunction : public test::StateFixture {
  protected:
    // Points x = 1..10, y = 2x.
    void Line() {
        std::vector<double> x, y;
        for (int i = 1; i <= 10; ++i) {
            x.push_back(i);
            y.push_back(2 * i);
        }
        PutGraphPoints(state, x, y);
    }
    static ModelInput Input(const char16_t* formula,
                            std::array<const char16_t*, 4> params = {u"0", u"0", u"0", u"0"}) {
        ModelInput in;
        in.Formula = QString::fromUtf16(formula);
        for (std::size_t k = 0; k < 4; ++k)
            in.Parameters[k] = QString::fromUtf16(params[k]);
        in.Colour = core::ColourRed;
        return in;
    }
};

TEST_F(ModelFunction, OkComputesParametersAndTheCurveAtThePoints) {
    Line();
    // Parameter texts are expressions: 2*pi/pi gives 2, and "a1+1" reads the a1 just computed,
    // giving 3; the empty third box is accepted.
    const ModelOutcome r = ComputeModel(state, Input(u"a1*t+a2", {u"2*pi/pi", u"a1+1", u"", u"0"}));
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(state.Store.OperationFailed, 0);
    EXPECT_EQ(state.Model.ModelParams[1].Value, 2.0);
    EXPECT_EQ(state.Model.ModelParams[2].Value, 3.0);
    EXPECT_EQ(state.Model.ModelFormula, QStringLiteral("a1*t+a2"));
    EXPECT_EQ(state.Formulas.Line[core::ModelLine].Text, QStringLiteral("a1*t+a2"));
    // f(1) = 2·1 + 3 = 5 and f(10) = 23.
    EXPECT_EQ(state.Store.ModelF[1], 5.0);
    EXPECT_EQ(state.Store.ModelF[10], 23.0);
    EXPECT_EQ(state.Graphics.ModelColour, core::ColourRed);
    // Every point is 3 above y = 2x, so the sum is 10·9 = 90.
    EXPECT_DOUBLE_EQ(ErrorSum(state), 90.0);
}

// field and parameter name the box that failed; position is where in that box's text, and message
// is the only dialog text expected.
struct ErrorCase {
    const char16_t* formula;
    std::array<const char16_t*, 4> params;
    ModelField field;
    int parameter;
    int position;
    const char16_t* message;
};

TEST_F(ModelFunction, AnErrorTellsWhichBoxAndWhere) {
    // The second row shows that a parameter box cannot read its own parameter. Formula errors name
    // the point number and its t, here point 1 at t = 1.
    const ErrorCase cases[] = {
        {u"t", {u"1", u"2*(3", u"0", u"0"}, ModelField::Parameter, 2, 4, u"fejl: ) forventet"},
        {u"t", {u"1", u"a2", u"0", u"0"}, ModelField::Parameter, 2, 1, u"fejl: ukendt variabel"},
        {u"ln(t-3)",
         {u"0", u"0", u"0", u"0"},
         ModelField::Formula,
         0,
         7,
         u"n: 1, t=1, fejl: neg. udtryk kan ikke udregnes"},
        {u"t+x",
         {u"0", u"0", u"0", u"0"},
         ModelField::Formula,
         0,
         3,
         u"n: 1, t=1, fejl: ukendt symbol"},
        // An empty formula says why OK does nothing.
        {u"  ", {u"0", u"0", u"0", u"0"}, ModelField::Formula, 0, 1, u"fejl: f(t) er tom"},
    };
    for (const ErrorCase& c : cases) {
        // A fresh dialog for each case, so Texts holds only that case's messages.
        test::ScriptedMessageDialog messages;
        state.InstallDialog(messages);
        Line();
        const ModelOutcome r = ComputeModel(state, Input(c.formula, c.params));
        const QString what = QString::fromUtf16(c.formula);
        EXPECT_FALSE(r.Ok) << what.toStdString();
        EXPECT_EQ(state.Store.OperationFailed, 1);
        EXPECT_EQ(r.Field, c.field) << what.toStdString();
        EXPECT_EQ(r.Parameter, c.parameter) << what.toStdString();
        EXPECT_EQ(r.Position, c.position) << what.toStdString();
        EXPECT_EQ(messages.Texts(), QStringList{QString::fromUtf16(c.message)})
            << what.toStdString();
    }
}

// The empty formula is tested as typed, so one that was stored once does not block a later OK.
TEST_F(ModelFunction, AnEmptyStoredFormulaDoesNotBlockTheNextOk) {
    Line();
    state.Model.ModelFormula.clear();
    EXPECT_TRUE(ComputeModel(state, Input(u"t")).Ok);
}

// With 100 grid points over the data's x from 1 to 10, grid point k lies at 1 + 9(k − 1)/99, so
// ModelF[50] is f at 1 + 9·49/99.
TEST_F(ModelFunction, SmoothCurveRunsOverTheDataOrTheAxis) {
    Line();
    ModelInput in = Input(u"t^2");
    in.GridCount = 100;
    ASSERT_TRUE(ComputeModel(state, in).Ok);
    EXPECT_EQ(state.Store.ModelSmooth, 1);
    EXPECT_EQ(state.Store.ModelT[1], 1.0);
    EXPECT_EQ(state.Store.ModelT[100], 10.0);
    EXPECT_DOUBLE_EQ(state.Store.ModelF[50], std::pow(1 + 9.0 * 49 / 99, 2));

    state.Graphics.Frame.xmin = -2;
    state.Graphics.Frame.xmax = 20;
    state.Store.AxisTransform = 2;  // logarithmic first axis
    in.GridCount = 1000;
    // With edges on, the grid spans the frame from −2 to 20 instead of the data. Under the
    // logarithmic first axis, the shown t is log10 of t.
    in.Edges = true;
    ASSERT_TRUE(ComputeModel(state, in).Ok);
    EXPECT_EQ(state.Graphics.ModelEdges, 1);
    EXPECT_EQ(state.Store.ModelT[1], -2.0);
    EXPECT_EQ(state.Store.ModelT[1000], 20.0);
    EXPECT_DOUBLE_EQ(state.Store.ModelTShown[1000], std::log10(20.0));

    in.GridCount = 0;  // "Off" unticks "Kant"
    // With smoothing off, ModelF is again one value per point; point 10 has t = 10, so t² = 100.
    ASSERT_TRUE(ComputeModel(state, in).Ok);
    EXPECT_EQ(state.Store.ModelSmooth, 0);
    EXPECT_EQ(state.Graphics.ModelEdges, 0);
    EXPECT_EQ(state.Store.ModelF[10], 100.0);
}

TEST_F(ModelFunction, SoundSamplesAreClampedAndNaNIsSilence) {
    state.Store.DataKind = DataKindSound;
    state.Store.SoundCount = 4;
    state.Store.SoundInterval = 1.0;
    // Four samples one unit apart; sample i is taken at t = i, so the nested hvis gives −50000,
    // 0.4, 10000.6 and 40000.
    ASSERT_TRUE(
        ComputeModel(state, Input(u"hvis(t<2;-50000;hvis(t<3;0.4;hvis(t<4;10000.6;40000)))")).Ok);
    // Values outside the 16-bit range are clamped, and the others are rounded to the nearest whole
    // number.
    EXPECT_EQ(state.Store.SoundSamples[1], -32768);
    EXPECT_EQ(state.Store.SoundSamples[2], 0);
    EXPECT_EQ(state.Store.SoundSamples[3], 10001);
    EXPECT_EQ(state.Store.SoundSamples[4], 32767);
    const std::pair<double, int> values[] = {{1e9, 32767}, {-1e9, -32768}, {NAN, 0},
                                             {-0.4, 0},    {2.5, 3},       {INFINITY, 32767}};
    for (const auto& [v, sample] : values)
        EXPECT_EQ(SampleOfModelValue(v), sample) << v;
}

TEST_F(ModelFunction, OpeningNeedsDataAndSetsTheStyle) {
    // No data means no dialog; sound data is refused while the timer runs.
    EXPECT_FALSE(PrepareModelDialog(state));
    state.Store.DataKind = DataKindSound;
    state.Run.TimerEnabled = true;
    EXPECT_FALSE(PrepareModelDialog(state));
    state.Run.TimerEnabled = false;
    EXPECT_TRUE(PrepareModelDialog(state));
    EXPECT_EQ(state.Store.GraphStyle, 1);
    state.Store.DataKind = DataKindMathematics;
    state.Store.RangeFirst = 7;
    EXPECT_TRUE(PrepareModelDialog(state));
    // In mathematics mode the style becomes 4 and the analysis range starts again at point 1.
    EXPECT_EQ(state.Store.GraphStyle, 4);
    EXPECT_EQ(state.Store.RangeFirst, 1u);
}

TEST_F(ModelFunction, ParametersTakePartWhenTheFormulaNamesThem) {
    // The match ignores case: A2 counts as a2.
    EXPECT_TRUE(FormulaUsesParameter(QStringLiteral("A2*t"), 2));
    EXPECT_TRUE(FormulaUsesParameter(QStringLiteral("a2*t"), 2));
    EXPECT_FALSE(FormulaUsesParameter(QStringLiteral("a1*t"), 2));
}

TEST_F(ModelFunction, ResetGoesBackToT) {
    state.Model.ModelFormula = QStringLiteral("a1*t");
    state.Model.ModelParams[3] = {QStringLiteral("2*pi"), 6.28};
    state.Store.MathMode = 1;
    // Resetting sets f(t) to t, every parameter to text "0" and value 0, and leaves mathematics
    // mode.
    ResetModelFunction(state);
    EXPECT_EQ(state.Model.ModelFormula, QStringLiteral("t"));
    EXPECT_EQ(state.Model.ModelParams[3].Text, QStringLiteral("0"));
    EXPECT_EQ(state.Model.ModelParams[3].Value, 0.0);
    EXPECT_EQ(state.Store.MathMode, 0);
}

}  // namespace
}  // namespace velora::expr
