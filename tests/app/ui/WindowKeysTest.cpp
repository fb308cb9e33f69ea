// A key belongs to the window that has the focus: the table window's own clipboard keys work in
// its grid although the main window has commands on the same keys, and the main window's keys
// work again once it has the focus back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "app/ui/ProgramFixture.h"
#include "core/ui/TableWindowHost.h"
#include "table/ui/InstallTableWindow.h"
#include "table/ui/TableForm.h"
#include "table/ui/TableGridView.h"

namespace velora::test {
namespace {

class WindowKeys : public ProgramFixture {
  protected:
    // The table window in front with a two-row table, its grid holding the focus.
    table::ui::TableGridView* TableInFront() {
        auto& t = state.TableData;
        t.ColCount = 3;
        t.RowCount = 4;
        t.Cells[1][1] = QStringLiteral("t/s");
        t.Cells[2][1] = QStringLiteral("h/m");
        t.ColumnValues[1][1] = 1;
        t.ColumnValues[2][1] = 2.5;
        t.ColumnValues[1][2] = 2;
        t.ColumnValues[2][2] = 3.5;
        QWidget* host = window().TableWindow();
        table::ui::TableForm* form = table::ui::TableWindowForm(window());
        form->RefreshTable();
        host->show();
        QApplication::setActiveWindow(host);
        form->Grid()->setFocus();
        QApplication::processEvents();
        return form->Grid();
    }
};

TEST_F(WindowKeys, CtrlCInTheTableCopiesTheTableAndInTheMainWindowTheGraph) {
    table::ui::TableGridView* grid = TableInFront();
    if (QApplication::activeWindow() != window().TableWindow())
        GTEST_SKIP() << "no active window on this platform";
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("t/s;h/m")))
        << QGuiApplication::clipboard()->text().toStdString();

    // Ctrl+V in the grid is the table's "Indsæt", not the main window's picture paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("7;8\r\n"));
    grid->SetCurrentCell(1, 2);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(state.TableData.ColumnValues[1][1], 7.0);

    ASSERT_TRUE(MadeActive());
    window().Image()->setFocus();
    QApplication::processEvents();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&window(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
}

}  // namespace
}  // namespace velora::test
