// The tangent of f(t): slope by central differences, its memo line and stored entry, and the
// refusal on transformed axes.

#include <gtest/gtest.h>

#include "graph/AnalysisCommands.h"
#include "support/StateFixture.h"

namespace velora::graph {
namespace {

class TangentTest : public test::StateFixture {
  protected:
    void SetUp() override {
        auto& s = state.Store;
        for (int i = 1; i <= 6; ++i)
            s.XData[i] = i;
        s.PointCount = 6;
        state.Graphics.PlotFirst = 1;
        state.Graphics.PlotLast = 6;
        state.Model.ModelFormula = QStringLiteral("t^2");
        state.Graphics.ModelShown = 1;
        state.Config.DecimalSeparator = u',';
        state.Analysis.LabelDecimalsX = 1;
        state.Analysis.LabelDecimalsY = 1;
        state.Mouse().PlacePointer.Fill([this](double x, double y) { pointer = {x, y}; });
    }
    std::pair<double, double> pointer;
};

TEST_F(TangentTest, SlopeMemoLineAndPointer) {
    DrawTangent(state, 3.0, 0.5);
    EXPECT_DOUBLE_EQ(state.Analysis.RegressionA, 6.0);
    EXPECT_DOUBLE_EQ(state.Analysis.RegressionB, -9.0);
    EXPECT_EQ(state.Analysis.TangentCount, 1);
    EXPECT_EQ(memo.Lines(), QStringList{QStringLiteral(" 1:  y`(3,0) = 6,000 b= -9,00")});
    EXPECT_EQ(pointer, std::make_pair(3.0, 9.0));
    EXPECT_TRUE(state.Analysis.Readout.ReadoutHeld);

    // A tangent whose step leaves the data draws nothing.
    DrawTangent(state, 5.8, 0.5);
    EXPECT_EQ(state.Analysis.TangentCount, 1);
}

// Without the model curve the tangent is the graph's own, read between its points: the points
// lie on t^3, the hidden model t^2 must not be used.
TEST_F(TangentTest, WithoutTheModelCurveTheTangentIsTheDatas) {
    auto& s = state.Store;
    for (int i = 1; i <= 6; ++i)
        s.YData[1][i] = i * i * i;
    state.Graphics.ModelShown = 0;
    DrawTangent(state, 3.0, 1.0);
    EXPECT_DOUBLE_EQ(state.Analysis.RegressionA, (64.0 - 8.0) / 2.0);
    EXPECT_DOUBLE_EQ(state.Analysis.RegressionA * 3.0 + state.Analysis.RegressionB, 27.0);
    // Between the points: the straight pieces from 2 to 3 and from 3 to 4.
    DrawTangent(state, 2.5, 0.5);
    EXPECT_DOUBLE_EQ(state.Analysis.RegressionA, (27.0 - 8.0));
    EXPECT_EQ(pointer, std::make_pair(2.5, (8.0 + 27.0) / 2.0));
}

TEST_F(TangentTest, RefusedOnTransformedAxes) {
    state.Store.AxisTransform = core::TransformLnY;
    DrawTangent(state, 3.0, 0.5);
    EXPECT_EQ(dialog.Texts(),
              QStringList{QStringLiteral("Tangent findes ikke ved diff. eller log. akser!")});
    EXPECT_EQ(state.Analysis.TangentCount, 0);
}

}  // namespace
}  // namespace velora::graph
