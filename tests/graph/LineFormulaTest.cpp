// "Forskrift for linie": the fields as it opens, reading them, and what OK does to the marked
// rectangle (clamped to the picture) and to the last straight line.

#include <gtest/gtest.h>

#include "graph/LineFormula.h"
#include "support/StateFixture.h"

namespace velora::graph {
namespace {

// Uses ',' as the decimal separator and a 600 × 500 plot whose scale maps x 0..60 and y 0..50 at
// 10 pixels per unit, so pixel (px, py) is world (px/10, 50 - py/10).
class LineFormulaTest : public test::StateFixture {
  protected:
    void SetUp() override {
        state.Config.DecimalSeparator = u',';
        state.Graphics.View.PlotWidth = 600;
        state.Graphics.View.PlotHeight = 500;
        state.Graphics.Frame = {0, 60, 0, 1, 0, 50, 0, 1};
    }
    // 10 pixels per unit, as the frame above.
    PlotScale scale = PlotScale::Make(0, 60, 0, 50, core::Viewport{600, 500, 0, 0, 0, 0});
    // The picture size that rectangle corners are clamped to.
    QSize picture{600, 500};
};

// With no rectangle the fields show 0; a marked rectangle (100,200)-(300,400) becomes left 10,
// bottom 10, right 30, top 30 in world units; in line mode the fields come from the last stored
// line, written with two decimals.
TEST_F(LineFormulaTest, FieldsAsItOpens) {
    state.Graphics.ToolColour = 0x123456;  // none of the grid's: black is chosen
    const LineFormulaForm empty = StartLineFormula(state, true);
    EXPECT_EQ(empty.Caption, QStringLiteral("Muserektangel"));
    EXPECT_EQ(empty.Fields[0], QStringLiteral("0"));
    EXPECT_EQ(empty.Colour, core::ColourBlack);

    state.Marked.RectMarked = true;
    state.Marked.PixelRect = QRect(QPoint(100, 200), QPoint(300, 400));
    state.Graphics.ToolColour = core::ColourNavy;
    const LineFormulaForm rect = StartLineFormula(state, true);
    EXPECT_EQ(rect.Fields,
              (std::array<QString, 4>{QStringLiteral("10,00"), QStringLiteral("10,00"),
                                      QStringLiteral("30,00"), QStringLiteral("30,00")}));
    EXPECT_EQ(rect.Colour, core::ColourNavy);

    // Entry 2, the last of the two lines LineCount declares, is the one the form reads.
    state.Tools.StoredLines[1] = {1.5, 2, 3, -4.25, 0};
    state.Tools.LineCount = 2;
    const LineFormulaForm line = StartLineFormula(state, false);
    EXPECT_EQ(line.Caption, QStringLiteral("Ret linie:"));
    EXPECT_EQ(line.Fields[0], QStringLiteral("1,50"));
    EXPECT_EQ(line.Fields[3], QStringLiteral("-4,25"));
}

// Either decimal separator, surrounding spaces and an exponent are accepted; on failure the
// 0-based index of the first unreadable field is returned, so the empty field 1 is named before
// the "x" in field 2, and "1e999", beyond the double range, counts as unreadable.
TEST_F(LineFormulaTest, FirstUnreadableFieldIsNamed) {
    using Fields = std::array<QString, 4>;
    const auto ok = ReadLineFormula(Fields{QStringLiteral("1,5"), QStringLiteral(" 2.5 "),
                                           QStringLiteral("-3"), QStringLiteral("4e1")});
    using Values = std::array<double, 4>;
    ASSERT_TRUE(std::holds_alternative<Values>(ok));
    EXPECT_EQ(std::get<Values>(ok), (Values{1.5, 2.5, -3, 40}));
    EXPECT_EQ(std::get<int>(ReadLineFormula(Fields{QStringLiteral("1"), QStringLiteral(""),
                                                   QStringLiteral("x"), QStringLiteral("2")})),
              1);
    EXPECT_EQ(std::get<int>(ReadLineFormula(Fields{QStringLiteral("1"), QStringLiteral("2"),
                                                   QStringLiteral("3"), QStringLiteral("1e999")})),
              3);
}

// (10,10,30,30) maps to pixels x 100..300 and y 400..200; in the second case x -5 → -50 and y 80 →
// -300 are clamped to 0; in the third both x values land beyond the 600-pixel width, are clamped
// to the same edge and leave no width, so the rectangle is dropped.
TEST_F(LineFormulaTest, RectangleCornersAreClampedToThePicture) {
    struct Case {
        std::array<double, 4> values;
        bool marked;
        QRect rect;
    };
    const Case cases[] = {
        {{10, 10, 30, 30}, true, QRect(QPoint(100, 200), QPoint(300, 400))},
        {{-5, 10, 30, 80}, true, QRect(QPoint(0, 0), QPoint(300, 400))},
        {{1e300, 10, 70, 30}, false, {}},  // both beyond the right edge: no width
    };
    for (const Case& c : cases) {
        // Every case starts from a marked rectangle that has to be erased, which is why the figure
        // count includes it.
        state.Marked.RectMarked = true;
        state.Marked.PixelRect = QRect(QPoint(50, 50), QPoint(60, 60));
        const FigureList figures =
            ApplyLineFormula(state, scale, picture, true, c.values, core::ColourRed);
        EXPECT_EQ(state.Marked.RectMarked, c.marked);
        EXPECT_EQ(state.Graphics.ToolColour, core::ColourRed);
        EXPECT_EQ(figures.Count, c.marked ? 2 : 1);  // the old one off, the new one on
        if (c.marked) {
            EXPECT_EQ(state.Marked.PixelRect, c.rect);
        }
    }
    // Without a rectangle only the colour changes.
    state.Marked.RectMarked = false;
    // With no rectangle marked, no figure is drawn.
    EXPECT_EQ(ApplyLineFormula(state, scale, picture, true, {1, 1, 2, 2}, core::ColourBlue).Count,
              0);
    EXPECT_FALSE(state.Marked.RectMarked);
    EXPECT_EQ(state.Graphics.ToolColour, core::ColourBlue);
}

// Each OK in line mode replaces the last line instead of adding one, so the count stays 1 and the
// second call erases the old line and draws the new one.
TEST_F(LineFormulaTest, LastLineIsReplaced) {
    const FigureList first =
        ApplyLineFormula(state, scale, picture, false, {1, 2, 3, 4}, core::ColourRed);
    EXPECT_EQ(state.Tools.LineCount, 1);
    EXPECT_EQ(first.Count, 1);
    const FigureList second =
        ApplyLineFormula(state, scale, picture, false, {5, 6, 7, 8}, core::ColourBlue);
    EXPECT_EQ(state.Tools.LineCount, 1);
    ASSERT_EQ(second.Count, 2);
    // The old line goes in the colour it was drawn in.
    EXPECT_EQ(second.Items[0].Colour, core::ColourRed);
    // World (1, 2) is pixel (10, (50 - 2)·10) = (10, 480).
    EXPECT_EQ(second.Items[0].A, QPoint(10, 480));
    EXPECT_EQ(state.Tools.StoredLines[0].X2, 7.0);
    EXPECT_EQ(state.Tools.StoredLines[0].Colour, core::ColourBlue);
    // The form writes nothing to the memo.
    EXPECT_TRUE(memo.Lines().isEmpty());
}

}  // namespace
}  // namespace velora::graph
