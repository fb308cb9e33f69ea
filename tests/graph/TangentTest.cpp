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

TEST_F(TangentTest, RefusedOnTransformedAxes) {
    state.Store.AxisTransform = core::TransformLnY;
    DrawTangent(state, 3.0, 0.5);
    EXPECT_EQ(dialog.Texts(),
              QStringList{QStringLiteral("Tangent findes ikke ved diff. eller log. akser!")});
    EXPECT_EQ(state.Analysis.TangentCount, 0);
}

}  // namespace
}  // namespace velora::graph
