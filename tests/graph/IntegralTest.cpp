// The integral under the active graph and the y-weighted mean, on small sampled functions.

#include <gtest/gtest.h>

#include <vector>

#include "core/AnalysisState.h"
#include "graph/AnalysisCommands.h"
#include "graph/Integral.h"
#include "support/StateFixture.h"

namespace velora::graph {
namespace {

// Checks numeric integration over 1-based sample arrays, and the commands that report it. Samples
// pads index 0, so supplied points start at index 1, and Input builds an IntegralInput over all of
// them with a model that returns t squared. A table of cases checks the value and the first and
// last sample index inside the limits. The fixture tests fill the shared state, run the prepare
// and run commands, and compare the memo lines and dialog texts.
struct Samples {
    std::vector<double> x{0.0}, y{0.0};
    Samples(std::initializer_list<double> xs, std::initializer_list<double> ys) {
        x.insert(x.end(), xs);
        y.insert(y.end(), ys);
    }
    // PlotLast is the count of supplied samples because the padding element is excluded. The model
    // matches the square data exactly.
    IntegralInput Input(double from, double to, std::uint16_t method) const {
        IntegralInput in;
        in.X = x;
        in.Y = y;
        in.PlotFirst = 1;
        in.PlotLast = static_cast<std::uint32_t>(x.size() - 1);
        in.From = from;
        in.To = to;
        in.Method = method;
        in.Model = [](double t) { return ModelValue{true, t * t, QString()}; };
        return in;
    }
};

TEST(IntegralTest, RulesLimitsAndClamping) {
    const Samples line({0, 1, 2}, {0, 1, 2});
    const Samples square({0, 1, 2}, {0, 1, 4});
    const Samples flat({0, 1, 2}, {1, 1, 1});
    struct Case {
        const char* name;
        const Samples& data;
        double from, to;
        std::uint16_t method;
        double value;
        std::uint32_t first, last;
    };
    // Square data: trapezoid (0+1)/2 + (1+4)/2 = 3, Simpson (0 + 4·1 + 4)/3 = 8/3. On y=x, 0.5 to
    // 1.5 gives 1.0 with only sample 2 (x=1) inside. For 0.2 to 0.7 no sample lies inside, so
    // First 2 passes Last 1, yet the flat height 1 still gives 0.5.
    const Case cases[] = {
        {"x trapezoid", line, 0, 2, core::IntegralTrapezoid, 2.0, 1, 3},
        {"x simpson on data", line, 0, 2, core::IntegralSimpsonData, 2.0, 1, 3},
        {"x2 trapezoid", square, 0, 2, core::IntegralTrapezoid, 3.0, 1, 3},
        {"x2 simpson on data", square, 0, 2, core::IntegralSimpsonData, 8.0 / 3.0, 1, 3},
        {"x2 simpson with f", square, 0, 2, core::IntegralSimpsonModel, 8.0 / 3.0, 1, 3},
        {"limits between samples", line, 0.5, 1.5, core::IntegralTrapezoid, 1.0, 2, 2},
        {"limits outside are clamped", line, -5, 7, core::IntegralTrapezoid, 2.0, 1, 3},
        {"limits inside one interval", flat, 0.2, 0.7, core::IntegralTrapezoid, 0.5, 2, 1},
        {"inside one interval, simpson", flat, 0.2, 0.7, core::IntegralSimpsonData, 0.5, 2, 1},
        {"odd count of intervals", Samples({0, 1, 2, 3}, {0, 1, 2, 3}), 0, 3,
         core::IntegralSimpsonData, 4.5, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IntegralResult r = Integrate(c.data.Input(c.from, c.to, c.method));
        ASSERT_TRUE(r.Computed);
        EXPECT_NEAR(r.Value, c.value, 1e-12);
        EXPECT_EQ(r.First, c.first);
        EXPECT_EQ(r.Last, c.last);
    }
    // Limits in descending order leave Computed false.
    EXPECT_FALSE(Integrate(line.Input(1.5, 0.5, core::IntegralTrapezoid)).Computed);
}

TEST(IntegralTest, FailingModelGivesTheTrapezoidSumAndItsMessage) {
    const Samples square({0, 1, 2}, {0, 1, 4});
    IntegralInput in = square.Input(0, 2, core::IntegralSimpsonModel);
    // The model fails only for t above 1, so Simpson with f cannot finish on [0,2]; the result
    // falls back to the trapezoid sum 3 and passes the model's message through unchanged.
    in.Model = [](double t) {
        return t > 1 ? ModelValue{false, 0.0, QStringLiteral("Division med 0")}
                     : ModelValue{true, t * t, QString()};
    };
    const IntegralResult r = Integrate(in);
    EXPECT_TRUE(r.ModelFailed);
    EXPECT_EQ(r.ModelMessage, QStringLiteral("Division med 0"));
    EXPECT_DOUBLE_EQ(r.Value, 3.0);
}

class IntegralCommandTest : public test::StateFixture {
  protected:
    // Writes 1-based points into the first y column and makes them the plotted range; the comma
    // separator and one x-label decimal fix the formats the expected strings use.
    void Points(std::initializer_list<double> xs, std::initializer_list<double> ys) {
        auto& s = state.Store;
        int i = 1;
        for (double v : xs)
            s.XData[i++] = v;
        i = 1;
        for (double v : ys)
            s.YData[1][i++] = v;
        s.PointCount = static_cast<std::uint32_t>(xs.size());
        state.Graphics.PlotFirst = 1;
        state.Graphics.PlotLast = static_cast<std::uint16_t>(xs.size());
        state.Config.DecimalSeparator = u',';
        state.Analysis.LabelDecimalsX = 1;
    }
};

TEST_F(IntegralCommandTest, WritesTheIntegralLine) {
    Points({0, 1, 2}, {0, 1, 4});
    ASSERT_TRUE(PrepareIntegral(state));
    RunIntegral(state);
    // The limits print as 0,0 and 2,0, the sample numbers span 1-3, and 3,0000 is the trapezoid
    // sum of 0, 1, 4 at unit spacing.
    EXPECT_EQ(memo.Lines(),
              QStringList{QStringLiteral("Integral [0,0;2,0] (numre: 1-3) = 3,0000")});
}

TEST_F(IntegralCommandTest, SimpsonWithFailingModelWarnsWithIgnore) {
    Points({0, 1, 2}, {0, 1, 4});
    // ln(t-1.2) has no value for t at or below 1.2, which covers part of [0,2].
    state.Model.ModelFormula = QStringLiteral("ln(t-1.2)");
    state.Analysis.IntegralFrom = 0;
    state.Analysis.IntegralTo = 2;
    state.Analysis.IntegralMethod = core::IntegralSimpsonModel;
    // The answer is queued before the run, so the single Ignore-only warning returns at once and
    // the trapezoid value 3 is kept.
    dialog.Answer(core::ResultIgnore);
    const IntegralResult r = RunIntegral(state);
    ASSERT_EQ(dialog.Shown().size(), 1u);
    EXPECT_TRUE(dialog.Shown()[0].Text.startsWith(QStringLiteral("Simpson kan ikke udregnes\r\n")));
    EXPECT_EQ(dialog.Shown()[0].Buttons, core::BtnIgnore);
    EXPECT_DOUBLE_EQ(r.Value, 3.0);
}

TEST_F(IntegralCommandTest, NothingToIntegrateIsSaid) {
    Points({}, {});
    EXPECT_FALSE(PrepareIntegral(state));
    EXPECT_EQ(dialog.Texts(),
              QStringList{QStringLiteral("Der er ingen data eller markeringen er tom")});
}

TEST_F(IntegralCommandTest, MeanIsWeightedByYAndRefusedWhenTheWeightsCancel) {
    Points({1, 2, 3}, {1, 2, 1});
    // The mean is sum(x·y)/sum(y): (1 + 4 + 3)/(1 + 2 + 1) = 8/4 = 2.
    EXPECT_DOUBLE_EQ(*MeanValue(state), 2.0);
    EXPECT_EQ(memo.Lines().back(), QStringLiteral("mu = 2,0"));
    // The weights 1, 0, -1 sum to zero, so MeanValue returns nothing and reports it in a dialog.
    Points({1, 2, 3}, {1, 0, -1});
    EXPECT_FALSE(MeanValue(state));
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("Beregning af middelværdi er ikke mulig"));
}

}  // namespace
}  // namespace velora::graph
