// The line fit against NIST's certified linear regressions, copied from the StRD files
// Norris.dat, NoInt1.dat and NoInt2.dat (NIST/ITL Statistical Reference Datasets, public
// domain): the fit, its standard deviations and R² to 12 significant digits. Then the memo line
// of a small fit, the far points and switched-off points through the state.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graph/LineFit.h"
#include "graph/RegressionCommands.h"
#include "support/StateFixture.h"

namespace velora::graph {
namespace {

// Holds x and y as 1-based arrays behind a placeholder at index 0, with an on flag per slot, so a
// test can hand FitLine the same array layout the state's stores use.
struct Data {
    std::vector<double> x{0.0}, y{0.0};  // index 0 is never a point
    std::vector<std::uint8_t> on{0};
    Data(const std::vector<double>& xs, const std::vector<double>& ys) {
        x.insert(x.end(), xs.begin(), xs.end());
        y.insert(y.end(), ys.begin(), ys.end());
        // Resizing with 1 keeps the placeholder's flag at 0 and switches on every supplied point;
        // Norris's 36 points give 37 flags.
        on.resize(x.size(), 1);
    }
    LineFitInput Input(int type) const {
        // The range 1..size-1 covers exactly the supplied points, e.g. 1..36 for Norris; the last
        // field is the fit type that each test passes in.
        return {x, y, on, 1, static_cast<std::uint32_t>(x.size() - 1), type};
    }
};

// 36 points: the first list holds the x values, the second the y values, in the same order.
const Data kNorris({0.2, 337.4, 118.2, 884.6, 10.1,  226.5, 666.3, 996.3, 448.6, 777.0, 558.2, 0.4,
                    0.6, 775.5, 666.9, 338.0, 447.5, 11.6,  556.0, 228.1, 995.8, 887.6, 120.2, 0.3,
                    0.3, 556.8, 339.1, 887.2, 999.0, 779.0, 11.1,  118.3, 229.2, 669.1, 448.9, 0.5},
                   {0.1,   338.8, 118.1, 888.0, 9.2,   228.1, 668.5, 998.5, 449.1,
                    778.9, 559.2, 0.3,   0.1,   778.1, 668.8, 339.3, 448.9, 10.8,
                    557.7, 228.3, 998.0, 888.8, 119.6, 0.3,   0.6,   557.6, 339.3,
                    888.0, 998.5, 778.9, 10.2,  117.6, 228.9, 668.4, 449.2, 0.2});

// v agrees with the certified c to 12 significant digits.
void ExpectDigits(double v, double c, const char* what) {
    // The tolerance is relative: for the slope 1.002… it allows about 5.0e-12, half a unit in the
    // twelfth significant digit; a certified value of exactly zero would demand an exact match.
    EXPECT_LE(std::fabs(v - c), 5e-12 * std::fabs(c)) << what << ": " << v << " vs " << c;
}

TEST(LineFitTest, NorrisAgreesWithTheCertifiedValues) {
    // Type 0 is the fit with an intercept, which the certified slope and intercept here require.
    const LineFit f = FitLine(kNorris.Input(0));
    ASSERT_TRUE(f.Fitted());
    ExpectDigits(f.A, 1.00211681802045, "slope");
    ExpectDigits(f.B, -0.262323073774029, "intercept");
    ExpectDigits(f.SlopeSd, 0.429796848199937E-03, "slope sd");
    ExpectDigits(f.InterceptSd, 0.232818234301152, "intercept sd");
    ExpectDigits(f.ResidualSd, 0.884796396144373, "residual sd");
    ExpectDigits(f.R2, 0.999993745883712, "R2");
}

// Adding 1e6 to every x leaves the slope, its standard deviation and the residual standard
// deviation mathematically unchanged, so they must still match to 12 digits while the x values are
// about a thousand times larger than their spread; the intercept does change (B - A·1e6), so it is
// not checked.
TEST(LineFitTest, NorrisFarFromTheOriginKeepsTheSlope) {
    // A copy, so the shift does not touch the shared constant the other tests read.
    Data shifted = kNorris;
    // Starts at 1 so the placeholder at index 0 stays 0.
    for (std::size_t i = 1; i < shifted.x.size(); ++i)
        shifted.x[i] += 1e6;
    const LineFit f = FitLine(shifted.Input(0));
    ExpectDigits(f.A, 1.00211681802045, "slope");
    ExpectDigits(f.SlopeSd, 0.429796848199937E-03, "slope sd");
    ExpectDigits(f.ResidualSd, 0.884796396144373, "residual sd");
}

// Both cases are fitted through the origin, so the intercept must come back as exactly 0 and only
// the slope statistics are compared.
TEST(LineFitTest, LinesThroughTheOriginAgreeWithTheCertifiedValues) {
    struct Case {
        const char* name;
        Data data;
        double slope, slopeSd, residualSd, r2;
    };
    const Case cases[] = {
        {"NoInt1",
         Data({60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70},
              {130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140}),
         2.07438016528926, 0.165289256198347E-01, 3.56753034006338, 0.999365492298663},
        {"NoInt2", Data({4, 5, 6}, {3, 4, 4}), 0.727272727272727, 0.420827318078432E-01,
         0.369274472937998, 0.993348115299335},
    };
    for (const Case& c : cases) {
        // Names the case in any failure message from the loop body.
        SCOPED_TRACE(c.name);
        const LineFit f = FitLine(c.data.Input(core::RegressionThroughOrigin));
        ASSERT_TRUE(f.Fitted());
        EXPECT_EQ(f.B, 0.0);
        ExpectDigits(f.A, c.slope, "slope");
        ExpectDigits(f.SlopeSd, c.slopeSd, "slope sd");
        ExpectDigits(f.ResidualSd, c.residualSd, "residual sd");
        ExpectDigits(f.R2, c.r2, "R2");
    }
}

// One point is too few; equal x values give the intercept fit zero spread in x, and all-zero x
// give the through-origin fit nothing to divide by, so both are Degenerate; the constant fit needs
// no spread in x and returns the mean of y, (1+2+3)/3 = 2.
TEST(LineFitTest, RefusesTooFewAndDegeneratePoints) {
    const Data one({1}, {2});
    EXPECT_EQ(FitLine(one.Input(0)).Status, LineFitStatus::TooFewPoints);
    const Data sameX({2, 2, 2}, {1, 2, 3});
    EXPECT_EQ(FitLine(sameX.Input(0)).Status, LineFitStatus::Degenerate);
    const Data zeroX({0, 0}, {1, 2});
    EXPECT_EQ(FitLine(zeroX.Input(core::RegressionThroughOrigin)).Status,
              LineFitStatus::Degenerate);
    const LineFit constant = FitLine(sameX.Input(core::RegressionConstant));
    EXPECT_TRUE(constant.Fitted());
    EXPECT_EQ(constant.B, 2.0);
}

// Points writes each value into both the working and the raw store at indices 1..n (y into column
// 1), sets the point count and range end to n, switches every point on, sets the plot range to
// 1..n and uses '.' as the decimal separator so the expected texts below use points.
class RegressionStateTest : public test::StateFixture {
  protected:
    void Points(const std::vector<double>& x, const std::vector<double>& y) {
        auto& s = state.Store;
        for (std::size_t i = 0; i < x.size(); ++i) {
            // i + 1 because the stores are 1-based.
            s.XData[static_cast<long long>(i + 1)] = s.XRaw[static_cast<long long>(i + 1)] = x[i];
            s.YData[1][static_cast<long long>(i + 1)] = s.YRaw[1][static_cast<long long>(i + 1)] =
                y[i];
        }
        s.PointCount = static_cast<std::uint32_t>(x.size());
        s.RangeLast = s.PointCount;
        s.PointOn.Fill(1);
        state.Graphics.PlotFirst = 1;
        state.Graphics.PlotLast = static_cast<std::uint16_t>(s.PointCount);
        state.Config.DecimalSeparator = u'.';
    }
};

TEST_F(RegressionStateTest, SmallFitWritesTheMemoLineCharacterForCharacter) {
    Points({1, 2, 3}, {3, 5, 7});
    // Here PrepareRegression is called before RunRegression; the clamp test below sets
    // AnalysisFirst and AnalysisLast directly instead.
    ASSERT_TRUE(PrepareRegression(state));
    RunRegression(state, true);
    ASSERT_EQ(memo.Lines().size(), 1);
    EXPECT_EQ(memo.Lines()[0],
              QStringLiteral(" 1) nr: [  1:  3], t: [1.0:3.0] , f(t)=2.000*t+1.000"));
    EXPECT_EQ(status.Messages.back(), QStringLiteral("f(t)=2.000*t+1.000"));
    EXPECT_EQ(state.Model.ModelFormula, QStringLiteral("a1*t+a2"));
    EXPECT_EQ(state.Model.ModelParams[1].Text, QStringLiteral("2.000"));
    EXPECT_EQ(state.Model.ModelParams[2].Value, 1.0);
    EXPECT_EQ(state.Analysis.RegressionCount, 1);
}

// y = 2i ± 0.01 leaves every point within 0.01 of a straight line except point 7, raised by 5, so
// it alone must be reported, with the pointer placed once at its x = 7.
TEST_F(RegressionStateTest, FarPointTurnsGreenAndGetsThePointer) {
    std::vector<double> x, y;
    for (int i = 1; i <= 10; ++i) {
        x.push_back(i);
        y.push_back(2.0 * i + (i % 2 == 0 ? 0.01 : -0.01));
    }
    // y[6] is stored at index 7, because Points shifts by one.
    y[6] += 5.0;  // point 7
    Points(x, y);
    std::vector<std::pair<double, double>> pointer;
    // Records every position the pointer is placed at instead of moving a real pointer.
    state.Mouse().PlacePointer.Fill([&](double px, double py) { pointer.emplace_back(px, py); });
    ASSERT_TRUE(PrepareRegression(state));
    RunRegression(state, false);
    EXPECT_EQ(state.Analysis.OutlierPoints, std::vector<std::uint32_t>{7});
    ASSERT_EQ(pointer.size(), 1u);
    EXPECT_EQ(pointer[0].first, 7.0);
    EXPECT_EQ(status.Counts.back(), QStringLiteral("N: 7"));
}

// Points 5..8 are 100 and all others lie on y = 3x; once 5..8 are switched off, the 12 - 4 = 8
// remaining points fit a slope of exactly 3.
TEST_F(RegressionStateTest, SwitchedOffPointsLeaveTheFit) {
    std::vector<double> x, y;
    for (int i = 1; i <= 12; ++i) {
        x.push_back(i);
        y.push_back(i >= 5 && i <= 8 ? 100.0 : 3.0 * i);
    }
    Points(x, y);
    SwitchPoints(state, 5, 8, false);
    // Index 4 staying on and 5 and 8 going off shows that both ends of 5..8 are included.
    EXPECT_EQ(state.Store.PointOn[4], 1);
    EXPECT_EQ(state.Store.PointOn[5], 0);
    EXPECT_EQ(state.Store.PointOn[8], 0);
    const RegressionOutcome r = ComputeRegression(state, 1, 12, 0);
    EXPECT_EQ(r.Fit.N, 8u);
    EXPECT_NEAR(r.Fit.A, 3.0, 1e-12);
}

// Points 1..4 lie on y = x; the stale point at index 5 (y = 1000) would pull the slope far from 1
// if the analysis end 4396 reached it instead of being clamped to 4.
TEST_F(RegressionStateTest, StopBeyondThePointsIsClampedToN) {
    // Stale values past N must not enter the fit.
    Points({1, 2, 3, 4}, {1, 2, 3, 4});
    state.Store.XData[5] = 5;
    state.Store.YData[1][5] = 1000;
    state.Analysis.AnalysisFirst = 1;
    state.Analysis.AnalysisLast = 4396;
    RunRegression(state, false);
    EXPECT_DOUBLE_EQ(state.Analysis.RegressionA, 1.0);
    EXPECT_EQ(ClampToPoints(state, 4396), 4u);
    // A start of 0 is raised to the first point, 1.
    EXPECT_EQ(ClampToPoints(state, 0), 1u);
}

// A single point is refused both by PrepareRegression and, for the interval 1..1, by
// RunRegression, which shows the two dialog texts and writes no memo line.
TEST_F(RegressionStateTest, TooFewPointsAndEmptyIntervalAreRefused) {
    Points({1}, {1});
    EXPECT_FALSE(PrepareRegression(state));
    state.Analysis.AnalysisFirst = 1;
    state.Analysis.AnalysisLast = 1;
    RunRegression(state, false);
    EXPECT_EQ(
        dialog.Texts(),
        (QStringList{QStringLiteral("Lineær regression ikke mulig"),
                     QStringLiteral("Lineær regression ikke mulig,\n\rda der er for få data")}));
    EXPECT_TRUE(memo.Lines().isEmpty());
}

}  // namespace
}  // namespace velora::graph
