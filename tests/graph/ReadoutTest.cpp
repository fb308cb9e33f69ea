// The readout texts of the status panels and the readout cross drawn and removed not-xor.

#include <gtest/gtest.h>

#include <vector>

#include "graph/Readout.h"
#include "support/StateFixture.h"

namespace velora::graph {
namespace {

// Each cross drawn is recorded instead of painted, so the order of draws can be checked.
class ReadoutTest : public test::StateFixture {
  protected:
    void SetUp() override {
        state.Config.DecimalSeparator = u',';
        state.Mouse().XorCross.Fill([this](double x, double y) { xors.emplace_back(x, y); });
    }
    std::vector<std::pair<double, double>> xors;
};

// On a log x axis 2.0 reads as 10² = 100; a label factor scales the value and adds its power of
// ten, e.g. 0.25 · 1000 = 250 with E-3 and 2.5e6 · 1e-6 = 2.5 with E+6; with tones shown 440 Hz is
// A with deviation 0,00.
TEST_F(ReadoutTest, TextsFollowFactorsLogAxesAndNotes) {
    auto& a = state.Analysis;
    a.LabelDecimalsX = 2;
    EXPECT_EQ(ReadoutXText(state, 2.5), QStringLiteral("x:   2,50"));
    state.Store.AxisTransform = core::TransformLogX;
    EXPECT_EQ(ReadoutXText(state, 2.0), QStringLiteral("x: 100,00"));
    state.Store.AxisTransform = 0;
    // The axis writes its power of ten beside its labels; the readout carries it.
    state.Graphics.LabelFactorY = 1000;
    a.LabelDecimalsY = 0;
    EXPECT_EQ(ReadoutYText(state, 0.25), QStringLiteral("y:    250E-3"));
    state.Graphics.LabelFactorY = 1e9;
    a.LabelDecimalsY = 3;
    EXPECT_EQ(ReadoutYText(state, 1.931e-9), QStringLiteral("y:  1,931E-9"));
    state.Graphics.LabelFactorY = 1e-6;
    a.LabelDecimalsY = 1;
    EXPECT_EQ(ReadoutYText(state, 2.5e6), QStringLiteral("y:    2,5E+6"));

    a.LabelDecimalsX = 0;
    a.Readout.ToneShown = true;
    EXPECT_EQ(ReadoutXText(state, 440.0), QStringLiteral("x:    440, A   0,00"));
    EXPECT_TRUE(ReadoutXText(state, 466.16).contains(QStringLiteral(", A# ")));
    EXPECT_EQ(ReadoutXText(state, 40.0), QStringLiteral("x:     40"));  // no note below 50 Hz
}

// Showing (3,4) erases (1,2) by drawing it again and then draws (3,4); parking erases it,
// unparking draws it and hiding erases it, which gives the six recorded draws.
TEST_F(ReadoutTest, CrossIsRemovedByDrawingItAgain) {
    ShowCross(state, true, 1, 2);
    ShowCross(state, true, 3, 4);
    ParkCross(state);
    UnparkCross(state);
    ShowCross(state, false);
    const std::vector<std::pair<double, double>> expected = {{1, 2}, {1, 2}, {3, 4},
                                                             {3, 4}, {3, 4}, {3, 4}};
    EXPECT_EQ(xors, expected);
    EXPECT_FALSE(state.Analysis.Readout.CrossShown);
}

}  // namespace
}  // namespace velora::graph
