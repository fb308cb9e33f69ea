// The mouse tools in the window: a drag on the picture marks a rectangle while the status fields
// follow the pointer, the right button leaves it, a double-click on "[ ]" opens the rectangle's
// numbers, a table row moves the readout cross, and a run shows its last point.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "app/ui/ProgramFixture.h"
#include "core/NumberText.h"
#include "core/StoreOperations.h"
#include "core/ui/GraphImage.h"
#include "core/ui/StatusPanels.h"
#include "core/ui/TableWindowHost.h"
#include "graph/PlotScale.h"
#include "graph/Readout.h"
#include "graph/ui/LineFormulaDialog.h"
#include "table/ui/TableForm.h"

namespace velora::test {
namespace {

// Each test drives the main window through the fixture's helpers (Drag, Mouse, WhenUp, Action,
// WaitFor) and then checks both the shared state and the drawn picture. Scale rebuilds the
// pixel-to-world mapping from the current frame and view, so expected status texts are computed
// from the same numbers the window uses. FivePoints replaces the store with known data and
// redraws, for tests that need points to read. WhenUp must be set up before the action that opens
// the dialog, because the action only returns once the dialog is closed.
class MouseToolsGuiTest : public ProgramFixture {
  protected:
    // Built fresh on each call, so it must be called after anything that changes the frame or the
    // view.
    graph::PlotScale Scale() const {
        const auto& f = state.Graphics.Frame;
        return graph::PlotScale::Make(f.xmin, f.xmax, f.ymin, f.ymax, state.Graphics.View);
    }
    QString XField() { return window().Status()->XField()->text(); }
    QString YField() { return window().Status()->YField()->text(); }
    void FivePoints() {
        auto& s = state.Store;
        // Points fill indices 1..5, matching PointCount 5; for example i = 3 gives (3, 1.8).
        for (int i = 1; i <= 5; ++i) {
            s.XData[i] = i;
            s.YData[1][i] = i * i / 5.0;
        }
        s.PointCount = 5;
        // Analysis state is reset after the store changes and before the redraw, so the picture is
        // drawn from the new points only.
        core::ResetAnalysisState(state);
        state.Graph().Redraw();
    }
};

TEST_F(MouseToolsGuiTest, DragMarksARectangleAndTheFieldsFollowThePointer) {
    // (160, 80) lies on the top edge of the rectangle dragged from (100, 80) to (220, 160), so a
    // change in this pixel shows the frame was drawn.
    const QRgb before = window().Image()->Picture().pixel(160, 80);
    Drag(QPoint(100, 80), QPoint(220, 160));
    ASSERT_TRUE(state.Marked.RectMarked);
    EXPECT_EQ(state.Marked.PixelRect, QRect(QPoint(100, 80), QPoint(220, 160)));
    const graph::PlotScale s = Scale();
    // The fields show the world coordinates of the release point (220, 160), not of the press.
    EXPECT_EQ(XField(), graph::ReadoutXText(state, s.WorldX(220)));
    EXPECT_EQ(YField(), graph::ReadoutYText(state, s.WorldY(160)));
    // The rectangle is on the picture.
    EXPECT_NE(window().Image()->Picture().pixel(160, 80), before);

    // The right button alone leaves it; another press removes it.
    Mouse(QEvent::MouseButtonPress, QPoint(300, 200), Qt::RightButton, Qt::RightButton);
    // The release reports no buttons held, as a real release after a right press alone would.
    Mouse(QEvent::MouseButtonRelease, QPoint(300, 200), Qt::RightButton, Qt::NoButton);
    EXPECT_TRUE(state.Marked.RectMarked);
    // A drag that starts and ends on the same pixel counts as the second press and clears the
    // mark.
    Drag(QPoint(300, 200), QPoint(300, 200));
    EXPECT_FALSE(state.Marked.RectMarked);
    EXPECT_EQ(window().Image()->Picture().pixel(160, 80), before);
}

TEST_F(MouseToolsGuiTest, ToolButtonsAreAGroupWithTheirHints) {
    auto* rect = window().findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"));
    auto* line = window().findChild<QAbstractButton*>(QStringLiteral("SpeedButton2"));
    ASSERT_TRUE(rect && line);
    EXPECT_EQ(rect->statusTip(), QStringLiteral(" Muserektangel, Dblklik: menu"));
    EXPECT_EQ(line->statusTip(), QStringLiteral(" Tegn ret linie, Dblklik: menu"));
    EXPECT_TRUE(rect->isChecked());
    EXPECT_FALSE(line->isChecked());
    line->click();
    EXPECT_EQ(state.Tools.MouseTool, core::MouseToolLine);
    EXPECT_FALSE(rect->isChecked());
    EXPECT_TRUE(line->isChecked());
    // The tool buttons act as an exclusive group, so clicking the checked one does not uncheck it.
    line->click();  // still the one that is down
    EXPECT_TRUE(line->isChecked());
    rect->click();
    EXPECT_EQ(state.Tools.MouseTool, core::MouseToolRectangle);
    EXPECT_TRUE(rect->isChecked());
}

TEST_F(MouseToolsGuiTest, DoubleClickOpensTheRectanglesNumbers) {
    Drag(QPoint(100, 80), QPoint(220, 160));
    const graph::PlotScale s = Scale();
    const QChar d = state.Config.DecimalSeparator;
    const QString left = core::FixedText(s.WorldX(100), 2, d);
    // The bottom edge is pixel y 160, the larger of the two pixel ys, taken to two decimals like
    // the dialog's fields.
    const QString bottom = core::FixedText(s.WorldY(160), 2, d);
    bool seen = false;
    WhenUp<graph::ui::LineFormulaDialog>([&](graph::ui::LineFormulaDialog& form) {
        seen = true;
        EXPECT_EQ(form.objectName(), QStringLiteral("Frectlin"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Muserektangel"));
        EXPECT_EQ(form.Field(0)->text(), left);
        EXPECT_EQ(form.Field(1)->text(), bottom);
        // An unreadable field keeps the dialog open with the focus there.
        form.Field(2)->setText(QStringLiteral("x"));
        form.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        EXPECT_TRUE(form.isVisible());
        form.Field(0)->setText(core::FixedText(s.WorldX(50), 2, d));
        form.Field(2)->setText(core::FixedText(s.WorldX(150), 2, d));
        // The new left and right values are world xs at pixels 50 and 150; converting them back
        // may round, hence the tolerance of 1 below.
        form.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    auto* rect = window().findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"));
    QTest::mouseDClick(rect, Qt::LeftButton);
    EXPECT_TRUE(seen);
    ASSERT_TRUE(state.Marked.RectMarked);
    EXPECT_NEAR(state.Marked.PixelRect.left(), 50, 1);
    EXPECT_NEAR(state.Marked.PixelRect.right(), 150, 1);
}

TEST_F(MouseToolsGuiTest, TableRowMovesTheCross) {
    FivePoints();
    core::CopyGraphToTable(state, 2);
    window().TableWindow()->show();
    auto* table = window().TableWindow()->findChild<table::ui::TableForm*>();
    ASSERT_NE(table, nullptr);
    // Grid row 4 holds data row 3, so the cross should sit at XData[3] = 3.
    table->Grid()->SetCurrentCell(1, 4);  // data row 3
    EXPECT_TRUE(state.Analysis.Readout.CrossShown);
    EXPECT_EQ(state.Analysis.Readout.CrossX, 3.0);
    // The cursor keys bring the table along.
    state.Tasks().MoveReadoutCursor(state, core::KeyCommand::CursorLast, 0);
    EXPECT_FALSE(state.Analysis.Readout.CrossShown);
    // CursorLast goes to data row 5, which is grid row 6 by the same offset of one.
    EXPECT_EQ(table->Grid()->CurrentGridRow(), 6);
}

TEST_F(MouseToolsGuiTest, ARunShowsItsLastPointInTheFields) {
    PrepareRun(core::Act::Measure, QStringLiteral("0,05"), 2000);
    Action(core::Act::StartRun)->trigger();
    const auto& s = state.Store;
    ASSERT_TRUE(WaitFor([&s] { return s.ShownCount >= 3; }));
    // k is read once so both fields are compared against the same point while the run keeps adding
    // more.
    const std::uint32_t k = s.ShownCount;
    EXPECT_EQ(XField(), graph::ReadoutXText(state, s.XData[k]));
    EXPECT_EQ(YField(), graph::ReadoutYText(state, s.YData[1][k]));
    window().StopRun();
}

}  // namespace
}  // namespace velora::test
