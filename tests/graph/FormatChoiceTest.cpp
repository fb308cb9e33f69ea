// The format dialog's logic: list positions and types, the graph chooser, locked axes, applying
// on OK and the redraw or new scale that follows.

#include <gtest/gtest.h>

#include <vector>

#include "graph/FormatChoice.h"
#include "support/StateFixture.h"

namespace velora::graph {
namespace {

using core::ColourValue;

class FormatChoiceTest : public test::StateFixture {
  protected:
    // Turns on only the listed columns; every other column keeps the flag the fixture or the test
    // already set.
    void SwitchOn(const std::vector<int>& columns) {
        for (int k : columns)
            state.Store.ColumnOn[k] = 1;
    }
};

TEST(FormatLists, AxisPositionsMapToTheOfferedTypesOnly) {
    // The axis list offers exactly the types 1, 5, 6, 7 and 8, in that order; position p maps to
    // offered[p] and back, and types the list does not offer map to -1.
    const std::vector<std::uint16_t> offered = {1, 5, 6, 7, 8};
    for (int p = 0; p < StyleListCount(StyleList::Axis); ++p) {
        EXPECT_EQ(AxisTypeAt(p), offered[static_cast<std::size_t>(p)]) << p;
        EXPECT_EQ(AxisPositionOf(offered[static_cast<std::size_t>(p)]), p);
    }
    for (std::uint16_t other : std::vector<std::uint16_t>{0, 2, 3, 4, 9})
        EXPECT_EQ(AxisPositionOf(other), -1) << other;
}

TEST(FormatLists, StoredColoursAreBlueGreenRed) {
    // Stored colours put blue in the high byte and red in the low byte, so rgb 0x12, 0x34, 0x56 is
    // stored as 0x563412.
    EXPECT_EQ(ToQColor(core::ColourRed), QColor(Qt::red));
    EXPECT_EQ(ToQColor(core::ColourNavy), QColor(0, 0, 128));
    EXPECT_EQ(FromQColor(QColor(0x12, 0x34, 0x56)), 0x563412u);
    const auto& palette = ColourGridPalette();
    EXPECT_EQ(palette[0], core::ColourBlack);
    EXPECT_EQ(palette[9], core::ColourRed);
    EXPECT_EQ(palette[12], core::ColourBlue);
    EXPECT_EQ(palette[15], 0xFFFFFFu);
    // Every grid palette value must survive the trip to QColor and back unchanged.
    for (ColourValue v : palette)
        EXPECT_EQ(FromQColor(ToQColor(v)), v);
}

TEST_F(FormatChoiceTest, RefusedWhileThePictureIsShown) {
    EXPECT_TRUE(FormatDialogAllowed(state));
    state.Shell.PictureShown = 1;
    EXPECT_FALSE(FormatDialogAllowed(state));
}

TEST_F(FormatChoiceTest, GraphChooserListsColumnsThatAreOnAndStartsAtTheActiveGraph) {
    struct Case {
        std::vector<int> on;
        int active;
        std::vector<int> graphs;
        int index;
        bool enabled;
    };
    // Column 1 is always listed, followed by the columns that are on, in order. The index is the
    // active graph's place in that list, falling back to 0 when the active column is off. In these
    // cases the chooser is enabled exactly when column 2 is on.
    const std::vector<Case> cases = {
        {{}, 1, {1}, 0, false},
        {{2, 5, 11}, 5, {1, 2, 5, 11}, 2, true},
        {{2, 14}, 14, {1, 2, 14}, 2, true},
        // Column 2 off: the others are listed but cannot be chosen.
        {{3, 4}, 4, {1, 3, 4}, 2, false},
        // An active graph whose column is off is not listed: the chooser starts at "Graf 1".
        {{2}, 7, {1, 2}, 0, true},
    };
    for (const Case& c : cases) {
        // Clears the on-flags from column 2 upward before each case, so no case inherits the
        // columns of the one before.
        state.Store.ColumnOn.Fill(2, core::ColumnCount, 0);
        SwitchOn(c.on);
        state.Store.ActiveGraph = static_cast<std::uint16_t>(c.active);
        const FormatChoice choice(state);
        EXPECT_EQ(choice.Graphs(), c.graphs) << c.active;
        EXPECT_EQ(choice.GraphIndex(), c.index) << c.active;
        EXPECT_EQ(choice.EditedColumn(), c.graphs[static_cast<std::size_t>(c.index)]);
        EXPECT_EQ(choice.GraphChooserEnabled(), c.enabled) << c.active;
    }
}

TEST_F(FormatChoiceTest, SwitchingGraphsKeepsEachColumnsEditsAndOkStoresThemAll) {
    SwitchOn({2, 5});
    auto& styles = state.Graphics.Styles;
    styles.MarkerType[5] = 2;
    styles.LineColour[5] = core::ColourGreen;
    const core::GraphSet before = styles;

    // The choice holds edits per column. Line position 5 and a red marker are for column 1, which
    // is still being edited, and they are kept when the chooser moves on.
    FormatChoice choice(state);
    choice.SetPosition(StyleList::Line, 5);  // no line for column 1
    choice.SetColour(StyleList::Marker, core::ColourRed);
    // Switching to graph 5 loads column 5's stored marker type 2 and its green line into the
    // lists.
    choice.ChooseGraph(2);  // "Graf 5"
    EXPECT_EQ(choice.EditedColumn(), 5);
    EXPECT_EQ(choice.ActiveGraph(), 5);
    EXPECT_EQ(choice.Position(StyleList::Marker), 2);
    EXPECT_EQ(choice.Colour(StyleList::Line), core::ColourGreen);
    choice.SetPosition(StyleList::Marker, 6);  // no markers for column 5
    choice.SetColour(StyleList::Line, core::ColourBlue);

    EXPECT_EQ(state.Graphics.Styles, before);  // nothing reaches the state before OK
    // False here, where no axis position was picked. Column 1 gets line type 5 with its line
    // hidden, and column 5 gets marker type 6 with its markers hidden; column 2 was never chosen
    // and keeps its styles.
    EXPECT_FALSE(ApplyFormat(state, choice));
    EXPECT_EQ(state.Store.ActiveGraph, 5);
    EXPECT_EQ(styles.LineType[1], 5);
    EXPECT_EQ(styles.LineShown[1], 0);
    EXPECT_EQ(styles.MarkerShown[1], 1);
    EXPECT_EQ(styles.MarkerColour[1], core::ColourRed);
    EXPECT_EQ(styles.MarkerType[5], 6);
    EXPECT_EQ(styles.MarkerShown[5], 0);
    EXPECT_EQ(styles.LineShown[5], 1);
    EXPECT_EQ(styles.LineColour[5], core::ColourBlue);
    EXPECT_EQ(styles.LineColour[2], before.LineColour[2]);
    EXPECT_EQ(styles.MarkerType[2], before.MarkerType[2]);
}

TEST_F(FormatChoiceTest, OkStoresGridAxisColoursAndSpread) {
    FormatChoice choice(state);
    choice.SetPosition(StyleList::Grid, 5);
    choice.SetPosition(StyleList::Axis, 2);
    choice.SetColour(StyleList::Grid, core::ColourRed);
    choice.SetColour(StyleList::Axis, core::ColourNavy);
    choice.SetShowSpread(true);
    choice.SetPosition(StyleList::Grid, 6);  // outside the list: ignored
    EXPECT_TRUE(ApplyFormat(state, choice));
    EXPECT_EQ(state.Graphics.GridType, 5);
    // Axis position 2 stores type 6, the third type in the offered list.
    EXPECT_EQ(state.Graphics.AxisType, 6);
    EXPECT_EQ(state.Graphics.GridColour, core::ColourRed);
    EXPECT_EQ(state.Graphics.AxisColour, core::ColourNavy);
    EXPECT_EQ(state.Store.ShowSpread, 1);
}

TEST_F(FormatChoiceTest, LogarithmicAxesLockGridAndAxisToNoneAndBox) {
    // In this list, transforms 2, 6, 8, 9 and 10 count as logarithmic. For those, OK overrides the
    // grid and axis picks with grid 0 and axis 8; the other values keep the picked types 4 and 5.
    for (std::uint16_t transform : std::vector<std::uint16_t>{0, 1, 2, 4, 5, 6, 8, 9, 10, 16}) {
        state.Store.AxisTransform = transform;
        state.Graphics.AxisType = 1;
        state.Graphics.GridType = 3;
        FormatChoice choice(state);
        const bool log = transform == 2 || transform == 6 || (transform >= 8 && transform <= 10);
        EXPECT_EQ(choice.AxesLocked(), log) << transform;
        choice.SetPosition(StyleList::Grid, 4);
        choice.SetPosition(StyleList::Axis, 1);
        EXPECT_TRUE(ApplyFormat(state, choice)) << transform;
        EXPECT_EQ(state.Graphics.GridType, log ? 0 : 4) << transform;
        EXPECT_EQ(state.Graphics.AxisType, log ? 8 : 5) << transform;
    }
}

// Types the lists do not offer (the counting view's axes, values from a file) show no picture
// and survive OK unless the user picks another one.
TEST_F(FormatChoiceTest, TypesTheListsDoNotOfferAreKept) {
    state.Graphics.AxisType = 2;
    state.Graphics.GridType = 9;
    state.Graphics.Styles.MarkerType[1] = core::MarkerOff;
    FormatChoice choice(state);
    // Types that no list offers show as position -1. An OK that only changes a colour leaves them
    // stored as they were, and picking axis position 0 then replaces type 2 with type 1.
    EXPECT_EQ(choice.Position(StyleList::Axis), -1);
    EXPECT_EQ(choice.Position(StyleList::Grid), -1);
    EXPECT_EQ(choice.Position(StyleList::Marker), -1);
    choice.SetColour(StyleList::Line, core::ColourRed);
    EXPECT_FALSE(ApplyFormat(state, choice));
    EXPECT_EQ(state.Graphics.AxisType, 2);
    EXPECT_EQ(state.Graphics.GridType, 9);
    EXPECT_EQ(state.Graphics.Styles.MarkerType[1], core::MarkerOff);

    FormatChoice again(state);
    // A new FormatChoice reads the state as it now stands, so this edit starts from the kept
    // types.
    again.SetPosition(StyleList::Axis, 0);
    EXPECT_TRUE(ApplyFormat(state, again));
    EXPECT_EQ(state.Graphics.AxisType, 1);
}

TEST_F(FormatChoiceTest, AfterOkANewAxisTypeRescalesOtherwiseTheGraphIsRedrawn) {
    struct Case {
        bool axisChanged;
        std::uint32_t points;
        QStringList log;
        std::uint32_t rangeFirst;
    };
    // A changed axis with points leads to autoscale and leaves RangeFirst at 4. Without an axis
    // change, or with no points, the graph is redrawn and RangeFirst goes back to 1.
    const std::vector<Case> cases = {
        {true, 12, {QStringLiteral("Autoscale")}, 4},
        {false, 12, {QStringLiteral("Redraw")}, 1},
        // Nothing to scale on an empty graph: it is redrawn with the new axes.
        {true, 0, {QStringLiteral("Redraw")}, 1},
    };
    for (const Case& c : cases) {
        hooks.Log.clear();
        status.XNames.clear();
        state.Store.PointCount = c.points;
        state.Store.RangeFirst = 4;
        state.Store.XName = QStringLiteral("t/s");
        state.Store.YName = QStringLiteral("U/V");
        state.Store.AxisTransform = 4;  // ln of the second axis
        // Either path rebuilds the labels from transform 4: the y label becomes ln(U/V), and the
        // status name becomes ln(U):.
        FinishFormat(state, c.axisChanged);
        EXPECT_EQ(hooks.Log, c.log) << c.axisChanged << c.points;
        EXPECT_EQ(state.Store.RangeFirst, c.rangeFirst);
        EXPECT_EQ(state.Store.YLabel, QStringLiteral("ln(U/V)"));
        ASSERT_FALSE(status.XNames.isEmpty());
        EXPECT_EQ(status.YNames.last(), QStringLiteral("ln(U):"));
    }
}

}  // namespace
}  // namespace velora::graph
