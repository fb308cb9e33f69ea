// The stepwise searches: zeros of a sampled sine listed with their gaps, a zero on a sample,
// the mathematics mode's bisection, and maxima and minima at the edges and between samples.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "expr/ModelFunction.h"
#include "graph/AnalysisCommands.h"
#include "graph/StepSearch.h"
#include "support/StateFixture.h"

namespace velora::graph {
namespace {

// Loads points into column 1 over the whole plot range, with comma decimals, semicolon list
// separators and 2 x-label decimals. The memo lines below depend on these settings.
class ZeroSearchTest : public test::StateFixture {
  protected:
    // The 0-based vectors are stored at 1-based indices 1..size.
    void Points(const std::vector<double>& x, const std::vector<double>& y) {
        auto& s = state.Store;
        for (std::size_t i = 0; i < x.size(); ++i) {
            s.XData[static_cast<long long>(i + 1)] = x[i];
            s.YData[1][static_cast<long long>(i + 1)] = y[i];
        }
        s.PointCount = static_cast<std::uint32_t>(x.size());
        state.Graphics.PlotFirst = 1;
        state.Graphics.PlotLast = static_cast<std::uint16_t>(x.size());
        state.Config.DecimalSeparator = u',';
        state.Config.ListSeparator = u';';
        state.Analysis.LabelDecimalsX = 2;
    }
    std::vector<std::pair<double, double>> crosses;
    // Records every cross the search draws, so tests can check where it left the cursor.
    void SetUp() override {
        state.Mouse().XorCross.Fill([this](double x, double y) { crosses.emplace_back(x, y); });
    }
};

TEST_F(ZeroSearchTest, SineZerosAreListedWithGapsAndMeanGap) {
    std::vector<double> x, y;
    // Samples at 0.1..10 hold zeros near π, 2π and 3π; 4π ≈ 12.57 lies past the data, so a fourth
    // press finds nothing.
    for (int k = 1; k <= 100; ++k) {
        x.push_back(0.1 * k);
        y.push_back(std::sin(0.1 * k));
    }
    Points(x, y);
    std::vector<double> zeros;
    for (int press = 0; press < 3; ++press)
        zeros.push_back(NextZero(state).value());
    const double pi = std::numbers::pi;
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(zeros[static_cast<std::size_t>(k)], (k + 1) * pi, 2e-3);
    const QStringList lines = memo.Lines();
    // The memo holds a header and one line per zero. The first line has only number and zero;
    // later lines add the gap to the previous zero and the mean gap, which here is about π.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Nr;Nulpkt;differens;gennemsnit"));
    EXPECT_EQ(lines[1].split(u';').size(), 2);
    const QStringList third = lines[3].split(u';');
    ASSERT_EQ(third.size(), 4);
    EXPECT_EQ(third[0], QStringLiteral("  3"));
    // With LabelDecimalsX = 2, the gap field is 2 + 6 = 8 characters wide.
    EXPECT_EQ(third[2].size(), 8);  // width LDX + 6
    EXPECT_NEAR(third[3].trimmed().replace(u',', u'.').toDouble(), pi, 2e-3);
    EXPECT_NEAR(crosses.back().first, zeros[2], 1e-12);
    EXPECT_EQ(crosses.back().second, 0.0);
    EXPECT_TRUE(state.Analysis.Readout.ReadoutHeld);

    // After the last zero the search starts over with a new list: no gap back to the start.
    ASSERT_FALSE(NextZero(state));
    // After the empty press the next one starts a new list: a new header, then zero 1 with no gap
    // back to 3π.
    const double again = NextZero(state).value();
    EXPECT_NEAR(again, pi, 2e-3);
    EXPECT_EQ(memo.Lines().at(memo.Lines().size() - 2), lines[0]);
    EXPECT_EQ(memo.Lines().back().split(u';').size(), 2);
    EXPECT_TRUE(memo.Lines().back().startsWith(QStringLiteral("  1;")));
}

TEST_F(ZeroSearchTest, ZeroOnASampleIsFoundOnce) {
    // x = 2 and x = 4 are zeros on samples, each shared by two intervals, yet each is reported
    // once. The third press wraps to x = 2.
    Points({1, 2, 3, 4, 5}, {1, 0, -1, 0, 1});
    EXPECT_EQ(NextZero(state), 2.0);
    EXPECT_EQ(NextZero(state), 4.0);
    EXPECT_EQ(NextZero(state), 2.0);  // the next pass
}

TEST_F(ZeroSearchTest, OnePointIntervalReportsNothing) {
    // The point after the interval must not be read as its neighbour.
    Points({1, 2, 3, 4}, {1, 1, 1, -1});
    // The interval is only point 3. The sign change to -1 at point 4 lies outside it and must not
    // count.
    state.Graphics.PlotFirst = state.Graphics.PlotLast = 3;
    EXPECT_FALSE(NextZero(state));
    EXPECT_TRUE(memo.Lines().isEmpty());
}

TEST_F(ZeroSearchTest, MathematicsModeRefinesByBisection) {
    std::vector<double> x, y;
    // Samples at 0.5..10.5 in steps of 0.5 miss π. In mathematics mode, bisection on the formula
    // sin(t) reaches 1e-9, far tighter than the 2e-3 of the sampled search.
    for (int k = 0; k <= 20; ++k) {
        x.push_back(0.5 + 0.5 * k);
        y.push_back(std::sin(0.5 + 0.5 * k));
    }
    Points(x, y);
    state.Store.DataKind = expr::DataKindMathematics;
    state.Store.MathMode = 1;
    state.Model.ModelFormula = QStringLiteral("sin(t)");
    EXPECT_NEAR(NextZero(state).value(), std::numbers::pi, 1e-9);
}

// Index 0 holds a placeholder 0, so the given values sit at indices 1..n with x = index - 1.
// Data() searches 1..n.
struct ExtremumCurve {
    std::vector<double> x{0.0}, y{0.0};
    explicit ExtremumCurve(std::initializer_list<double> ys) {
        double t = 0;
        for (double v : ys) {
            x.push_back(t++);
            y.push_back(v);
        }
    }
    SearchData Data() const {
        SearchData d;
        d.X = x;
        d.Y = y;
        d.First = 1;
        d.Last = static_cast<std::uint32_t>(x.size() - 1);
        return d;
    }
};

TEST(ExtremumTest, EdgesPeaksAndVertices) {
    struct Case {
        const char* name;
        ExtremumCurve curve;
        ExtremumKind kind;
        bool rect;
        double rectBottom;
        bool parabola;
        std::uint32_t index;
        bool real;
    };
    // Index is 1-based. Rising data stops at the last point, 5, with Real false. Falling start
    // makes point 1 (value 5) a maximum. With the rectangle bottom at 4, the peak 3 at index 2 is
    // passed over for the peak 5 at index 4.
    const Case cases[] = {
        {"rising data: the end is no maximum", ExtremumCurve{1, 2, 3, 4, 5}, ExtremumKind::Maximum,
         false, 0, false, 5, false},
        {"falling start: the first point", ExtremumCurve{5, 4, 3, 4, 2}, ExtremumKind::Maximum,
         false, 0, false, 1, true},
        {"a peak inside", ExtremumCurve{1, 3, 2, 1, 0}, ExtremumKind::Maximum, false, 0, false, 2,
         true},
        {"rectangle edge: only peaks above it", ExtremumCurve{0, 3, 1, 5, 1}, ExtremumKind::Maximum,
         true, 4, false, 4, true},
        {"a dip inside", ExtremumCurve{3, 1, 2, 4, 5}, ExtremumKind::Minimum, false, 0, false, 2,
         true},
        {"falling data: the end is no minimum", ExtremumCurve{5, 4, 3, 2, 1}, ExtremumKind::Minimum,
         false, 0, false, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchData d = c.curve.Data();
        d.RectMarked = c.rect;
        d.RectBottom = c.rectBottom;
        d.RefineParabola = c.parabola;
        const ExtremumFound e = FindExtremum(d, 1, c.kind);
        EXPECT_EQ(e.Index, c.index);
        EXPECT_EQ(e.Real, c.real);
    }
}

TEST(ExtremumTest, VertexOfTheParabolaBetweenSamples) {
    // The samples lie on -(t-2.3)^2 at t = 0..5; the largest sample is -0.09 at t = 2. A parabola
    // through three points of a quadratic is that quadratic, so the refined vertex is exactly t =
    // 2.3 with value 0.
    std::initializer_list<double> ys = {-5.29, -1.69, -0.09, -0.49, -2.89, -7.29};  // -(t-2.3)^2
    const ExtremumCurve curve(ys);
    SearchData d = curve.Data();
    d.RefineParabola = true;
    const ExtremumFound e = FindExtremum(d, 1, ExtremumKind::Maximum);
    EXPECT_TRUE(e.Real);
    EXPECT_NEAR(e.X, 2.3, 1e-12);
    EXPECT_NEAR(e.Value, 0.0, 1e-12);
}

TEST_F(ZeroSearchTest, MaximumCommandWritesItsLineOnlyForARealPeak) {
    Points({1, 2, 3, 4, 5}, {1, 2, 3, 4, 5});
    state.Analysis.LabelDecimalsY = 1;
    // Rising data gives a result that is not real. The memo says no maximum was found, and the
    // cross stands on the last sample (5, 5).
    const auto e = NextExtremum(state, ExtremumKind::Maximum);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->Real);
    // The climb to the end is no peak: the cross shows where the search stopped, and the memo
    // says that there was none.
    EXPECT_EQ(memo.Lines(), QStringList{QStringLiteral("Intet maksimum fundet")});
    EXPECT_EQ(crosses.back(), std::make_pair(5.0, 5.0));
    memo.Clear();

    Points({1, 2, 3, 4, 5}, {1, 3, 1, 0, -1});
    // SearchIndex is reset so the second search starts at the beginning and finds the peak (2, 3).
    state.Analysis.SearchIndex = 0;
    NextExtremum(state, ExtremumKind::Maximum);
    EXPECT_EQ(memo.Lines(), QStringList{QStringLiteral("Maximum: f(2,000) = 3,00")});
}

// A press after another tool left the cursor past the only peak (falling data) or the only zero:
// the command line stops at the end, the window goes on from the start and finds it.
TEST_F(ZeroSearchTest, WindowSearchesGoOnFromTheStart) {
    // Falling data has its only maximum at x = 0 and its only zero between x = 2 and x = 3.
    // SearchIndex 3 starts past both.
    Points({0, 1, 2, 3, 4}, {8, 4, 2, -1, -3});
    for (const SearchEnd end : {SearchEnd::StopAtEnd, SearchEnd::GoOnFromStart}) {
        const bool goesOn = end == SearchEnd::GoOnFromStart;
        SCOPED_TRACE(goesOn);
        state.Analysis.SearchIndex = 3;
        const auto e = NextExtremum(state, ExtremumKind::Maximum, end);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Real, goesOn);
        // StopAtEnd stops at the last point x = 4 without a real peak; GoOnFromStart wraps and
        // finds x = 0.
        EXPECT_EQ(e->X, goesOn ? 0.0 : 4.0);
        state.Analysis.SearchIndex = 3;
        EXPECT_EQ(NextZero(state, end).has_value(), goesOn);
    }
}

}  // namespace
}  // namespace velora::graph
