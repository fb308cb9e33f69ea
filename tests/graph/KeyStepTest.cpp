// The readout cursor: steps, wrapping, the values shown with Shift and Ctrl, the marked
// interval, and the table row that follows with its top-row rule.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/IntegerText.h"
#include "graph/KeyStep.h"
#include "support/StateFixture.h"
#include "table/FollowRow.h"

namespace velora::graph {
namespace {

using core::KeyCommand;

// Drives the keyboard readout cursor over five plotted points and checks where it lands, what the
// status panels show and which side effects fire. The fixture lays out points with x=i and y=10i,
// installs FollowingTable to record the grid rows the table is told to follow, and records every
// pointer placement. The last test checks the table's top-row rule alone.
class FollowingTable final : public core::ITableView {
  public:
    void FollowPoint(int gridRow) override { Rows.push_back(gridRow); }
    std::vector<int> Rows;
};

class KeyStepTest : public test::StateFixture {
  protected:
    void SetUp() override {
        auto& s = state.Store;
        s.PointCount = 5;
        for (int i = 1; i <= 5; ++i) {
            s.XData[i] = i;
            s.YData[1][i] = 10.0 * i;
            s.ModelF[i] = 999.0;  // the smooth curve's grid values
            s.ModelTrial[i] = 100.0 * i;
        }
        state.Graphics.PlotFirst = 1;
        state.Graphics.PlotLast = 5;
        state.TableData.RowCount = 8;  // data rows 1..6
        state.TableData.InstallView(table);
        // Each placement appends the pointer's (x, y), so a test can check that exactly one
        // placement happened and where.
        state.Mouse().PlacePointer.Fill([this](double x, double y) { pointer.emplace_back(x, y); });
    }
    void TearDown() override { state.TableData.RemoveView(); }

    FollowingTable table;
    std::vector<std::pair<double, double>> pointer;
};

TEST_F(KeyStepTest, StepsWrapAndShowThePoint) {
    struct Case {
        const char* name;
        std::function<void(core::AppState&)> setUp;
        std::uint32_t from;
        KeyCommand command;
        int modifier;
        std::uint32_t to;
        const char* y;  // the y panel afterwards
    };
    const auto none = [](core::AppState&) {};
    // With a line drawn since the last redraw, Shift shows the line's value: at x=2 that is 2·2+1
    // = 5.
    const auto regression = [](core::AppState& s) {
        s.Analysis.LineSinceRedraw = true;
        s.Analysis.RegressionA = 2;
        s.Analysis.RegressionB = 1;
    };
    const auto model = [](core::AppState& s) { s.Graphics.ModelShown = 1; };
    const auto smooth = [](core::AppState& s) {
        s.Graphics.ModelShown = 1;
        s.Store.ModelSmooth = 1;
    };
    // Marking points 2 to 3 confines stepping to that interval, so passing either end wraps to the
    // other.
    const auto marked = [](core::AppState& s) {
        s.Marked.RectMarked = true;
        s.Marked.First = 2;
        s.Marked.Last = 3;
    };
    // Modifier 1 is Shift and 2 is Ctrl. With the model shown, Ctrl shows ModelF (999) unsmoothed
    // and ModelTrial (200 at point 2) with smoothing.
    const std::vector<Case> cases = {
        {"next", none, 2, KeyCommand::CursorNext, 0, 3, "y:     30"},
        {"next wraps to the first", none, 5, KeyCommand::CursorNext, 0, 1, "y:     10"},
        {"previous wraps to the last", none, 1, KeyCommand::CursorPrevious, 0, 5, "y:     50"},
        {"previous from 0 wraps too", none, 0, KeyCommand::CursorPrevious, 0, 5, "y:     50"},
        {"first", [](core::AppState& s) { s.Graphics.PlotFirst = 2; }, 4, KeyCommand::CursorFirst,
         0, 2, "y:     20"},
        {"last", none, 1, KeyCommand::CursorLast, 0, 5, "y:     50"},
        {"Shift after a regression", regression, 1, KeyCommand::CursorNext, 1, 2, "y:      5"},
        {"Shift after a redraw", none, 1, KeyCommand::CursorNext, 1, 2, "y:     20"},
        {"Ctrl with the model at the points", model, 1, KeyCommand::CursorNext, 2, 2, "y:    999"},
        {"Ctrl with the smooth curve", smooth, 1, KeyCommand::CursorNext, 2, 2, "y:    200"},
        {"Ctrl without a model", none, 1, KeyCommand::CursorNext, 2, 2, "y:     20"},
        {"inside the marked rectangle", marked, 3, KeyCommand::CursorNext, 0, 2, "y:     20"},
        {"marked, backwards", marked, 2, KeyCommand::CursorPrevious, 0, 3, "y:     30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::AppState& s = state;
        // The state persists across cases, so every field a setUp touches is reset first;
        // ReadoutHeld starts false so the check below shows each step sets it.
        s.Graphics.PlotFirst = 1;
        s.Analysis.LineSinceRedraw = false;
        s.Graphics.ModelShown = 0;
        s.Store.ModelSmooth = 0;
        s.Marked.RectMarked = false;
        s.Analysis.Readout.ReadoutHeld = false;
        c.setUp(s);
        s.Analysis.SearchIndex = c.from;
        pointer.clear();
        KeyStep(s, c.command, c.modifier);
        EXPECT_EQ(s.Analysis.SearchIndex, c.to);
        EXPECT_EQ(status.YNames.last(), QString::fromLatin1(c.y));
        EXPECT_EQ(status.Counts.last(), QStringLiteral("N: ") + core::IntegerText(c.to));
        EXPECT_TRUE(s.Analysis.Readout.ReadoutHeld);
        ASSERT_EQ(pointer.size(), 1u);
        // Point x equals its index here, so the pointer's x confirms the landing point.
        EXPECT_EQ(pointer[0].first, static_cast<double>(c.to));
    }
}

TEST_F(KeyStepTest, MarkedIntervalIsRecomputedUnlessTheReadoutIsHeld) {
    state.Marked.RectMarked = true;
    state.Marked.First = 2;
    state.Marked.Last = 3;
    // The first step recomputes the marked interval and holds the readout, so the second one
    // leaves the count at one.
    KeyStep(state, KeyCommand::CursorNext, 0);
    EXPECT_EQ(hooks.Log.count(QStringLiteral("RecomputeRect")), 1);
    KeyStep(state, KeyCommand::CursorNext, 0);  // held now
    EXPECT_EQ(hooks.Log.count(QStringLiteral("RecomputeRect")), 1);
}

TEST_F(KeyStepTest, NothingWithoutPoints) {
    state.Store.PointCount = 0;
    // With no points the step changes nothing: index stays 0, no status text, no pointer move.
    KeyStep(state, KeyCommand::CursorNext, 0);
    EXPECT_EQ(state.Analysis.SearchIndex, 0u);
    EXPECT_TRUE(status.YNames.isEmpty());
    EXPECT_TRUE(pointer.empty());
}

TEST_F(KeyStepTest, TableFollowsWhileItHasTheRow) {
    state.Analysis.SearchIndex = 4;
    KeyStep(state, KeyCommand::CursorNext, 0);   // point 5: grid row 6 of 8
    KeyStep(state, KeyCommand::CursorFirst, 0);  // point 1: grid row 2
    // Grid row is point index plus one, so with only 4 rows point 5's row 6 is out of range and
    // the table is not told to follow it.
    state.TableData.RowCount = 4;
    KeyStep(state, KeyCommand::CursorLast, 0);  // point 5: the table is shorter
    EXPECT_EQ(table.Rows, (std::vector<int>{6, 2}));
}

TEST_F(KeyStepTest, TableRowMovesTheCross) {
    std::vector<std::pair<double, double>> xors;
    state.Mouse().XorCross.Fill([&xors](double x, double y) { xors.emplace_back(x, y); });
    TableReadoutCross cross(state);
    // Point 3 draws the cross at its (3, 30); point 9 is beyond the five points and draws nothing.
    cross.MoveReadoutCross(3);
    cross.MoveReadoutCross(9);  // no such point
    EXPECT_TRUE(state.Analysis.Readout.CrossShown);
    EXPECT_EQ(xors, (std::vector<std::pair<double, double>>{{3, 30}}));
    // The next step takes the cross away.
    KeyStep(state, KeyCommand::CursorNext, 0);
    EXPECT_FALSE(state.Analysis.Readout.CrossShown);
}

TEST(FollowTopRow, StaysUnlessTheRowLeavesTheView) {
    struct Case {
        int top, selected, visible, expected;
    };
    // The top stays while selected is at most top+visible-3, otherwise becomes selected-visible+3,
    // e.g. 10-10+3 = 3; a row above the top becomes the top, but never above the last argument, 2.
    const Case cases[] = {
        {2, 5, 10, 2},    // in view with two rows to spare
        {2, 9, 10, 2},    // exactly fits
        {2, 10, 10, 3},   // one row short: down by one
        {2, 20, 10, 13},  // far below
        {10, 5, 10, 5},   // above: it becomes the top
        {5, 1, 10, 2},    // never above the first row
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table::FollowTopRow(c.top, c.selected, c.visible, 2), c.expected)
            << c.top << " " << c.selected;
    }
}

}  // namespace
}  // namespace velora::graph
