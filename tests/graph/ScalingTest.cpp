// Autoscale and its rounding, the refusals, one-axis scaling, the reset to the start frame,
// dynamic autoscale and the axes for a new run.

#include <gtest/gtest.h>

#include <cmath>

#include "core/AppState.h"
#include "graph/RunAxes.h"
#include "graph/Scaling.h"
#include "support/StateFixture.h"

namespace velora::graph {
namespace {

// Each case widens the data range by d = (hi - lo) / margin on both sides before rounding. For "x
// 0..37", d = 37/80 = 0.4625, so the chain gets -0.4625..37.4625 and must give -1..38 with unit 4.
// For "y 0..37", d = 37/40 = 0.925 gives -0.925..37.925 and -2..38 with unit 5. For "x 100..1000",
// d = 11.25 gives 88.75..1011.25 and 80..1020 with unit 100.
TEST(Scaling, RoundingChainsBeforeTheOriginMovesToZero) {
    struct Case {
        const char* name;
        double lo, hi;  // the data range
        double margin;  // the margin divisor of the axis (80 first, 40 second)
        bool firstAxis;
        RoundedAxis expected;  // min, max, origin, unit
    };
    // The expected origins are not 0 even where 0 lies inside min..max, so these cases pin the
    // chain's own result and not any later move of the origin.
    const Case cases[] = {
        {"x 0..37", 0, 37, 80, true, {-1, 38, 4, 4}},
        {"y 0..37", 0, 37, 40, false, {-2, 38, 5, 5}},
        {"x -5..5", -5, 5, 80, true, {-6, 6, -2, 2}},
        {"y -5..5", -5, 5, 40, false, {-6, 6, -4, 2}},
        {"x 100..1000", 100, 1000, 80, true, {80, 1020, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first axis divides by 80 and the second by 40, so the second axis gets twice the
        // relative margin.
        const double d = (c.hi - c.lo) / c.margin;
        const RoundedAxis a = RoundAxisChain(c.lo - d, c.hi + d, c.firstAxis);
        EXPECT_DOUBLE_EQ(a.Min, c.expected.Min);
        EXPECT_DOUBLE_EQ(a.Max, c.expected.Max);
        EXPECT_DOUBLE_EQ(a.Origin, c.expected.Origin);
        EXPECT_DOUBLE_EQ(a.Unit, c.expected.Unit);
    }
}

// Pairs are (raw unit, expected rounded unit). 0.3 goes to 0.4 just as 3 goes to 4, so the
// rounding acts on the mantissa within the decade. 2.5 and 3.5 are the tie cases of the name.
TEST(Scaling, RoundUnitTakesTheNearestMantissaTiesToEven) {
    const std::pair<double, double> cases[] = {{2.5, 2}, {3.5, 5}, {3, 4},      {0.3, 0.4},
                                               {4.4, 5}, {7, 10},  {0.06, 0.1}, {1, 2}};
    for (const auto& [unit, expected] : cases) {
        SCOPED_TRACE(unit);
        // A tolerance is used because results such as 0.4 and 0.1 come from decade scaling and
        // have no exact binary form.
        EXPECT_NEAR(RoundUnit(unit).Unit, expected, 1e-12);
    }
}

// 5 and 5 + 1e-7 count as the same value, yet 1e-9 and 5e-9 do not, though their absolute
// difference is far smaller. The tolerance therefore scales with magnitude, and a relative change
// of 1e-9 at 1e-9 still counts as the same.
TEST(Scaling, SameValueIsRelativeForSmallMagnitudes) {
    EXPECT_TRUE(SameValue(5, 5 + 1e-7));
    EXPECT_TRUE(SameValue(0, 0));
    EXPECT_FALSE(SameValue(1e-9, 5e-9));
    EXPECT_TRUE(SameValue(1e-9, 1e-9 * (1 + 1e-9)));
}

class AutoscaleTest : public test::StateFixture {
  protected:
    // Points are written at 1-based indices 1..n with x_i = x0 + dx(i-1), and y the same way in
    // column 1. Range and PointCount cover all n points, and column 1 is switched on so autoscale
    // sees the curve. Fill(38, 0, 1, 0, 1) gives x and y 0..37.
    void Fill(std::uint32_t n, double x0, double dx, double y0, double dy) {
        auto& s = state.Store;
        for (std::uint32_t i = 1; i <= n; ++i) {
            s.XData[i] = x0 + dx * (i - 1);
            s.YData[1][i] = y0 + dy * (i - 1);
        }
        s.PointCount = n;
        s.RangeFirst = 1;
        s.RangeLast = n;
        s.ColumnOn[1] = 1;
    }
    // Autoscales points 1..PointCount, with mode 1 and both axes by default. It passes the
    // fixture's text measure, so label widths come from the lambda below.
    AutoscaleResult Compute(int mode = 1, int which = ScaleBothAxes) {
        return ComputeAutoscale(state, {1, state.Store.PointCount, mode, which}, text);
    }
    // Widths are 7 pixels per character. Tests replace Width to change how much room the axis
    // labels need.
    TextMeasure text{13, 30, [](const QString& s) { return 7.0 * static_cast<double>(s.size()); }};
};

TEST_F(AutoscaleTest, FirstAxisOfTheExampleEndsWithItsOriginAtZero) {
    // These are the same data as the "x 0..37" rounding case, so the x limits and unit match it:
    // -1..38, unit 4.
    Fill(38, 0, 1, 0, 1);  // x and y 0..37
    const AutoscaleResult r = Compute();
    ASSERT_FALSE(r.Refused);
    EXPECT_DOUBLE_EQ(r.Frame.xmin, -1);
    EXPECT_DOUBLE_EQ(r.Frame.xmax, 38);
    EXPECT_DOUBLE_EQ(r.Frame.xunit, 4);
    EXPECT_DOUBLE_EQ(r.Frame.xorigin, 4);  // "15  " is wider than the 15 pixels left of x = 0
    EXPECT_LT(r.Frame.ymin, 0);            // room for the x labels below y = 0
    EXPECT_EQ(r.PlotFirst, 1);
    EXPECT_EQ(r.PlotLast, 38);
    // At 3 pixels per character "15  " is 12 pixels, under the 15 pixels left of x = 0, where at 7
    // per character it was 28. The origin can therefore go to 0.
    text.Width = [](const QString& s) { return 3.0 * static_cast<double>(s.size()); };
    EXPECT_DOUBLE_EQ(Compute().Frame.xorigin, 0);  // now the labels fit
}

// Every refusal must set OperationFailed, leave the default frame, show exactly one information
// message and clear RectMarked. It must never redraw, and it erases the rectangle only in the
// rectangle case.
TEST_F(AutoscaleTest, RefusalsLeaveTheFrameAndTellTheUser) {
    struct Case {
        const char* name;
        std::uint32_t n;
        bool emptyRectangle;
        const char* message;
    };
    const Case cases[] = {
        {"no data", 0, false, "Kan ikke autoscale, når antal data = 0"},
        {"one point", 1, false, "Kan ikke autoscale, når xmin=xmax og ymin=ymax"},
        {"rectangle round no point", 20, true,
         "Kan ikke autoscale,\n\rnår afmærkningen er tom\n\reller graf ikke aktuel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dialog per case, so Texts() holds only this case's message.
        test::ScriptedMessageDialog answers;
        state.InstallDialog(answers);
        Fill(c.n, 1, 1, 0, 0.5);  // one point at y = 0: a flat line would start at 0
        // The frame is reset to the default so the check below sees any change that autoscale
        // made.
        state.Graphics.Frame = core::AxisFrame{};
        state.Marked.RectMarked = c.emptyRectangle;
        // The rectangle sits in the top left corner, away from the data, so in the marked case it
        // encloses no point.
        state.Marked.PixelRect = QRect(0, 0, 3, 3);  // the top left corner, far from the data
        // The log is cleared so that an EraseRect from an earlier case is not counted.
        hooks.Log.clear();
        Autoscale(state, {1, c.n, 1, ScaleBothAxes});
        EXPECT_EQ(state.Store.OperationFailed, 1);
        EXPECT_EQ(state.Graphics.Frame, core::AxisFrame{});
        ASSERT_EQ(answers.Texts().size(), 1);
        EXPECT_EQ(answers.Texts()[0], QString::fromUtf8(c.message));
        EXPECT_EQ(answers.Shown()[0].Kind, core::KindInformation);
        EXPECT_FALSE(state.Marked.RectMarked);
        EXPECT_EQ(hooks.Log.contains(QStringLiteral("EraseRect")), c.emptyRectangle);
        EXPECT_FALSE(hooks.Log.contains(QStringLiteral("Redraw")));
    }
}

// Near the end of the double range each bound is finite but a span, margin or rounded limit is
// not: autoscale refuses rather than give a frame with infinite limits.
TEST_F(AutoscaleTest, DataNearTheLimitOfTheDoubleRangeIsRefusedNeverInfinite) {
    // The largest double is about 1.797e308, so -kMax..kMax spans 3.4e308 and overflows to
    // infinity while each bound stays finite. The last case, spanning 2e300 with y points given
    // high first, must still scale.
    constexpr double kMax = 1.7e308;
    struct Case {
        const char* name;
        double x1, x2, y1, y2;
        int which;
        bool refused;
    };
    const Case cases[] = {
        {"both spans overflow", -kMax, kMax, kMax, -kMax, ScaleBothAxes, true},
        {"x span overflows", -kMax, kMax, 0, 1, ScaleBothAxes, true},
        {"y span overflows, y only", 0, 1, -kMax, kMax, ScaleSecondAxis, true},
        {"span finite, margins overflow", 0, kMax, 0, 1, ScaleBothAxes, true},
        {"large but room to spare", 0, 1e300, 0, -1e300, ScaleBothAxes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two points fill range, count and column, then their values are overwritten with the
        // case's extremes.
        Fill(2, 0, 1, 0, 1);
        state.Store.XData[1] = c.x1;
        state.Store.XData[2] = c.x2;
        state.Store.YData[1][1] = c.y1;
        state.Store.YData[1][2] = c.y2;
        const AutoscaleResult r = Compute(1, c.which);
        EXPECT_EQ(r.Refused, c.refused);
        // In these cases TooWide is the reason for every refusal and is never set without one.
        EXPECT_EQ(r.TooWide, c.refused);
        if (r.Refused) {
            EXPECT_TRUE(r.Message.startsWith(QStringLiteral("Kan ikke autoscale: dataområdet")));
            continue;
        }
        const auto& f = r.Frame;
        // Every limit, origin and unit of an accepted frame must be finite.
        for (double v : {f.xmin, f.xmax, f.xorigin, f.xunit, f.ymin, f.ymax, f.yorigin, f.yunit})
            EXPECT_TRUE(std::isfinite(v)) << v;
    }
}

// In mode 2, 10 points of a run allowed 100 leave x room for the points still to come, so xmax
// passes 9 + 51·9/80 ≈ 14.74. With MaxPoints 11 that room goes: xmax stays between 10 and 9 + 9/80
// = 9.1125, the plain first-axis margin.
TEST_F(AutoscaleTest, ARunningMeasurementGetsRoomUntilItsLastPoints) {
    Fill(10, 0, 1, 0, 1);
    state.Store.MaxPoints = 100;
    const double withRoom = Compute(2).Frame.xmax;
    state.Store.MaxPoints = 11;  // N = 10 = MaxPoints - 1: the run is nearly done
    const double without = Compute(2).Frame.xmax;
    EXPECT_GE(withRoom, 9 + 51 * 9.0 / 80);
    EXPECT_LE(without, 10);
    EXPECT_GE(without, 9 + 9.0 / 80);
}

TEST_F(AutoscaleTest, SmallValuedDataGetsAVisibleRoundedFrame) {
    // The y span is 4e-9. The frame must hold the data, stay under 2e-8 wide and have between 2
    // and 40 ticks, so the unit scales down with the data instead of rounding to a coarse value.
    Fill(5, 0, 1, 1e-9, 1e-9);  // 1e-9 .. 5e-9, as currents in A
    const core::AxisFrame f = Compute().Frame;
    EXPECT_LT(f.ymin, 1e-9);
    EXPECT_GT(f.ymax, 5e-9);
    EXPECT_LT(f.ymax - f.ymin, 2e-8);
    EXPECT_GT(f.yunit, 0);
    const double ticks = (f.ymax - f.ymin) / f.yunit;
    EXPECT_GE(ticks, 2);
    EXPECT_LE(ticks, 40);
}

TEST_F(AutoscaleTest, AFlatLineIsDrawnFromZero) {
    // All y are 3, a zero span, so the y axis must reach down to 0 and above 3.
    Fill(10, 0, 1, 3, 0);
    const core::AxisFrame f = Compute().Frame;
    EXPECT_LE(f.ymin, 0);
    EXPECT_GT(f.ymax, 3);
}

TEST_F(AutoscaleTest, AnAxisWithOneValueShowsThatValue) {
    // Every x is 5000, a zero span lying outside the default frame, so the x axis must move to
    // include it.
    Fill(10, 5000, 0, 0, 1);  // every x is 5000, far right of the frame -1..10
    const core::AxisFrame f = Compute().Frame;
    EXPECT_LT(f.xmin, 5000);
    EXPECT_GT(f.xmax, 5000);
    Fill(10, 5, 0, 0, 1);  // inside the frame: that axis keeps its limits
    // The frame is reset before the second case, so the unchanged xmax is the default's, the value
    // 5 lying inside it.
    state.Graphics.Frame = core::AxisFrame{};
    EXPECT_DOUBLE_EQ(Compute().Frame.xmax, core::AxisFrame{}.xmax);
}

TEST_F(AutoscaleTest, OneAxisOnlyKeepsTheOtherAndWidensItsMargins) {
    Fill(38, 0, 1, 0, 1);
    state.Graphics.Frame = core::AxisFrame{};
    // Scaling y only must keep the x limits and unit. The y margin may only grow compared with
    // scaling both axes; the 1e-12 lets it be equal.
    const AutoscaleResult y = Compute(1, ScaleSecondAxis);
    EXPECT_DOUBLE_EQ(y.Frame.xmax, core::AxisFrame{}.xmax);
    EXPECT_DOUBLE_EQ(y.Frame.xunit, core::AxisFrame{}.xunit);
    EXPECT_LT(y.Frame.ymin, Compute(1, ScaleBothAxes).Frame.ymin + 1e-12);
    // Scaling x only keeps the y axis and rounds x to 38, as in the "x 0..37" case.
    const AutoscaleResult x = Compute(1, ScaleFirstAxis);
    EXPECT_DOUBLE_EQ(x.Frame.ymax, core::AxisFrame{}.ymax);
    EXPECT_DOUBLE_EQ(x.Frame.xmax, 38);
}

// With HoldAxes set, Autoscale leaves the frame alone. AutoscaleAll releases the hold, scales,
// redraws and reports success.
TEST_F(AutoscaleTest, HeldAxesStayAndAutoReleasesThem) {
    Fill(38, 0, 1, 0, 1);
    state.Graphics.HoldAxes = 1;
    Autoscale(state, {1, 38, 1, ScaleBothAxes});
    EXPECT_EQ(state.Graphics.Frame, core::AxisFrame{});
    AutoscaleAll(state);
    EXPECT_EQ(state.Graphics.HoldAxes, 0);
    EXPECT_DOUBLE_EQ(state.Graphics.Frame.xmax, 38);
    EXPECT_EQ(state.Store.OperationFailed, 0);
    EXPECT_TRUE(hooks.Log.contains(QStringLiteral("Redraw")));
}

TEST_F(AutoscaleTest, ResetXYGoesBackToTheStartFrame) {
    Fill(38, 0, 1, 0, 1);
    // StartFrame is set to preset 4 and the range cut to 5, so the check shows that ResetAxes
    // restores both the frame and the whole range of 38 points.
    state.Graphics.StartFrame = PresetFrame(4);
    state.Store.RangeLast = 5;
    ResetAxes(state);
    EXPECT_EQ(state.Graphics.Frame, PresetFrame(4));
    EXPECT_EQ(state.Store.RangeLast, 38);
}

TEST_F(AutoscaleTest, DynamicAutoscaleOnlyWhenAPointLeavesTheFrame) {
    Fill(10, 0, 1, 0, 1);
    // The frame runs -1..20 on both axes, so points 0..9 lie inside it.
    state.Graphics.Frame = core::AxisFrame{-1, 20, 0, 2, -1, 20, 0, 2};
    EXPECT_FALSE(DynamicAutoscale(state, 10));  // box not checked
    state.Run.DynamicAutoscale = true;
    EXPECT_FALSE(DynamicAutoscale(state, 10));       // inside
    // The third argument is a value of another channel; at 25 it lies above ymax 20 and triggers a
    // rescale.
    EXPECT_TRUE(DynamicAutoscale(state, 10, 25.0));  // a second channel above ymax
    // With xmax 8, point 10 (x = 9) falls outside, so the rescale must take xmax past 9.
    state.Graphics.Frame.xmax = 8;
    EXPECT_TRUE(DynamicAutoscale(state, 10));
    EXPECT_GT(state.Graphics.Frame.xmax, 9);
}

// A run's first point (0, 0) outside the frame makes no frame alone: no message in the middle of
// the run, the frame stays, and the second point scales it.
TEST_F(AutoscaleTest, DynamicAutoscaleWaitsSilentlyForASecondPoint) {
    // The two points are (0, 0) and (0.05, 1), both below the start frame's y range 15..85.
    Fill(2, 0, 0.05, 0, 1);
    const core::AxisFrame start{-5, 65, 0, 10, 15, 85, 20, 10};
    state.Graphics.Frame = start;
    state.Run.DynamicAutoscale = true;
    EXPECT_FALSE(DynamicAutoscale(state, 1));
    EXPECT_TRUE(dialog.Texts().isEmpty());
    EXPECT_EQ(state.Graphics.Frame, start);
    EXPECT_TRUE(DynamicAutoscale(state, 2));
    EXPECT_LE(state.Graphics.Frame.ymin, 0);
    EXPECT_GE(state.Graphics.Frame.ymax, 1);
}

// Two instruments share the graph: a voltmeter's 1 V and a balance's 100 g. The first row is
// fitted in without "Dyn.", every shown curve counts, and later rows only with "Dyn.".
TEST_F(AutoscaleTest, SeveralInstrumentsFitEveryShownCurve) {
    // Column 1 holds y 1, 1.1, 1.2 and column 2 holds 100, 150, 200. The start frame's y range
    // -1..20 holds only the first column.
    Fill(3, 0, 1, 1, 0.1);
    auto& s = state.Store;
    s.ColumnOn[2] = 1;
    for (std::uint32_t i = 1; i <= 3; ++i)
        s.YData[2][i] = 100.0 + 50.0 * (i - 1);
    const core::AxisFrame start{-1, 20, 0, 2, -1, 20, 0, 2};
    state.Graphics.Frame = start;
    // With one instrument and "Dyn." off, row 1 outside the frame is not fitted in.
    EXPECT_FALSE(DynamicAutoscale(state, 1));  // one instrument without "Dyn."
    state.Run.AcquisitionKind = core::AcquireTwoInstruments;
    // With two instruments the first row is fitted, and the frame must take in both curves: 1 at
    // the bottom, 100 at the top.
    EXPECT_TRUE(DynamicAutoscale(state, 1));
    EXPECT_GE(state.Graphics.Frame.ymax, 100);
    EXPECT_LE(state.Graphics.Frame.ymin, 1);
    EXPECT_FALSE(DynamicAutoscale(state, 3));  // 200 g is out, but "Dyn." is off
    state.Run.DynamicAutoscale = true;
    EXPECT_TRUE(DynamicAutoscale(state, 3));
    EXPECT_GE(state.Graphics.Frame.ymax, 200);
    // Inside the frame nothing happens, also for the first row.
    EXPECT_FALSE(DynamicAutoscale(state, 1));
}

// A run of 100 points at 0.5 s must get the x axis -5.05..50.5 with unit 10 and origin 0. The
// instrument step's ymax 12 survives, but its y name pH gives way to the sensor's name, which is
// also saved and heads the one table column 2.
TEST_F(AutoscaleTest, PrepareRunAxesForARollingRunOf100PointsAtHalfASecond) {
    state.Shell.RunMode = 2;
    state.Store.MaxPoints = 100;
    state.Run.Interval = 0.5;
    state.Graphics.Frame = core::AxisFrame{};
    RunAxesOptions options;
    options.SensorYName = QStringLiteral("U/ V");
    // The instrument step changes both a name and the frame, so the test can tell which of its
    // changes PrepareRunAxes keeps.
    options.InstrumentStartStep = [](core::AppState& s, RunAxesResult&) {
        s.Store.YName = QStringLiteral("pH");
        s.Graphics.Frame.ymax = 12;
    };
    const RunAxesResult r = PrepareRunAxes(state, options);
    const core::AxisFrame& f = state.Graphics.Frame;
    // StartFrame is still the default, so it was copied before the step set ymax to 12.
    EXPECT_EQ(state.Graphics.StartFrame, core::AxisFrame{});  // taken before the instrument step
    EXPECT_DOUBLE_EQ(f.xmax, 50.5);
    EXPECT_NEAR(f.xmin, -5.05, 1e-12);
    EXPECT_DOUBLE_EQ(f.xorigin, 0);
    EXPECT_DOUBLE_EQ(f.xunit, 10);
    EXPECT_DOUBLE_EQ(f.ymax, 12);  // the instrument's second axis stays
    EXPECT_EQ(state.Store.YName, QStringLiteral("U/ V"));
    EXPECT_EQ(state.Store.SavedYName, QStringLiteral("U/ V"));
    EXPECT_FALSE(r.IndicatorButtonOn);
    ASSERT_EQ(r.Headings.size(), 1u);
    EXPECT_EQ(r.Headings[0], (TableHeading{2, QStringLiteral("U/ V"), -1}));
    EXPECT_TRUE(hooks.Log.contains(QStringLiteral("EmptyFrame")));
}

// With response time, date and time columns and pulley axes, the frame stays at the default. The
// graph style and marker type 1 are reset, x becomes t/s, column 2 is switched on, and four
// headings come out in the order shown.
TEST_F(AutoscaleTest, PrepareRunAxesForATimedRunKeepsTheTimeAxis) {
    state.Store.MaxPoints = 100;
    state.Run.Interval = 0.5;
    state.Shell.ApparatusNumber = 50;
    state.Store.GraphStyle = 3;
    state.Graphics.Styles.MarkerType[1] = 3;
    RunAxesOptions options;
    options.ResponseTime = true;
    options.DateTimeColumns = true;
    options.PulleyAxes = true;  // the pulley's row says so
    const RunAxesResult r = PrepareRunAxes(state, options);
    EXPECT_EQ(state.Graphics.Frame, core::AxisFrame{});
    EXPECT_EQ(state.Store.GraphStyle, 1);
    EXPECT_EQ(state.Graphics.Styles.MarkerType[1], 0);
    EXPECT_EQ(state.Store.XName, QStringLiteral("t/s"));
    EXPECT_EQ(state.Store.ColumnOn[2], 1);
    const std::vector<TableHeading> expected = {{5, QStringLiteral("tid/s"), 2},
                                                {4, QStringLiteral("s/m"), -1},
                                                {1, QStringLiteral("Dato"), -1},
                                                {2, QStringLiteral("kl"), -1}};
    EXPECT_EQ(r.Headings, expected);
}

}  // namespace
}  // namespace velora::graph
