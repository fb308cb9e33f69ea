// The table window on the offscreen platform: what only the GUI shows.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest/QTest>
#include <map>

#include "core/Codes.h"
#include "core/StoreOperations.h"
#include "core/ui/MainWindow.h"
#include "core/ui/TableWindowHost.h"
#include "support/StateFixture.h"
#include "table/IDesktopOpener.h"
#include "table/RunRows.h"
#include "table/TableCommands.h"
#include "table/TableGridModel.h"
#include "table/TableSlots.h"
#include "table/ui/GridCorner.h"
#include "table/ui/InstallTableWindow.h"
#include "table/ui/TableForm.h"

namespace velora::table::ui {
namespace {

class RecordingOpener final : public IDesktopOpener {
  public:
    bool Open(const QString& path) override {
        Paths << path;
        return true;
    }
    QStringList Paths;
};

class TableFormTest : public test::StateFixture {
  protected:
    TableFormTest() : form(state), table(InstallTableWindow(state, form)) {
        state.Table().ForEach([](core::SlotBase& slot) { slot.Clear(); });  // the real table's
        FillTableSlots(state);
        state.Config.DecimalSeparator = u',';
        state.Config.ListSeparator = u';';
        host()->resize(420, 520);
        host()->show();
    }
    core::ui::TableWindowHost* host() { return form.TableWindow(); }
    TableGridView* grid() { return table->Grid(); }
    TableGridModel* model() { return grid()->Model(); }

    // n points t = 0.5 i, U = i / 4 copied from the graph as after a run.
    void FillFromGraph(std::uint32_t n) {
        auto& s = state.Store;
        s.PointCount = n;
        s.RangeLast = n;
        for (std::uint32_t i = 1; i <= n; ++i) {
            s.XData[i] = 0.5 * i;
            s.YData[1][i] = i / 4.0;
        }
        s.XName = QStringLiteral("t/s");
        s.YName = QStringLiteral("U/V");
        state.Analysis.LabelDecimalsX = 1;
        state.Analysis.LabelDecimalsY = 2;
        core::CopyGraphToTable(state, 2);
    }

    // A click (or double click) on the cell at grid column c, grid row r, as the mouse gives it.
    QPoint CellCentre(int c, int r) {
        return grid()->visualRect(model()->GridIndex(c, r)).center();
    }
    void Click(int c, int r, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, modifiers, CellCentre(c, r));
    }
    // Press, release, double click, release: the events a double click gives a widget.
    QLineEdit* DoubleClick(int c, int r) {
        QWidget* viewport = grid()->viewport();
        const QPoint at = CellCentre(c, r);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at),
                          viewport->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &twice);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        return viewport->findChild<QLineEdit*>();
    }

    core::ui::MainWindow form;
    TableForm* table;
};

TEST_F(TableFormTest, InstalledAboveTheMainWindowWithTheStoreHooks) {
    EXPECT_EQ(table->window(), host());
    EXPECT_EQ(host()->parentWidget(), &form);
    EXPECT_TRUE(host()->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(host()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Q_EMIT table->EditMenu()->aboutToShow();
    EXPECT_TRUE(table->Action(TableAct::StayOnTop)->isChecked());
    table->Action(TableAct::StayOnTop)->trigger();
    EXPECT_FALSE(host()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(host()->isVisible());

    FillFromGraph(3);
    EXPECT_EQ(model()->rowCount(), 3);
    EXPECT_EQ(model()->index(2, 1).data().toString(), QStringLiteral("0,75"));
    EXPECT_EQ(host()->windowTitle(), QStringLiteral("Tabel"));

    table->Action(TableAct::Close)->trigger();
    EXPECT_FALSE(host()->isVisible());
    EXPECT_EQ(state.TableData.DataRows(), 3);  // closing only hides
}

TEST_F(TableFormTest, HeaderLockMovesTheNamesRowIntoTheGrid) {
    FillFromGraph(30);
    EXPECT_EQ(model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("B\nU/V"));
    EXPECT_EQ(grid()->Corner()->Text(), QStringLiteral("\nNr"));
    EXPECT_EQ(grid()->horizontalHeader()->height(), 2 * grid()->RowHeight());
    EXPECT_TRUE(table->findChild<QToolButton*>(QStringLiteral("LasHovedButton"))->isChecked());

    grid()->verticalScrollBar()->setValue(grid()->verticalScrollBar()->maximum());
    table->Action(TableAct::HeaderLock)->trigger();
    EXPECT_EQ(state.TableData.FixedRows, 1);
    EXPECT_EQ(model()->rowCount(), 31);
    EXPECT_EQ(model()->index(0, 1).data().toString(), QStringLiteral("U/V"));
    EXPECT_EQ(model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("Nr"));
    EXPECT_EQ(model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("B"));
    EXPECT_EQ(grid()->horizontalHeader()->height(), grid()->RowHeight());
    EXPECT_EQ(grid()->verticalScrollBar()->value(), 0);  // the names row comes into view
    EXPECT_FALSE(table->findChild<QToolButton*>(QStringLiteral("LasHovedButton"))->isChecked());

    table->Action(TableAct::HeaderLock)->trigger();
    EXPECT_EQ(state.TableData.FixedRows, 2);
    EXPECT_EQ(model()->rowCount(), 30);
}

TEST_F(TableFormTest, EditingACellCommitsTheValueAndTheStatusLineShowsIt) {
    FillFromGraph(20);
    grid()->SetCurrentCell(2, 13);
    EXPECT_EQ(table->MessageField()->text(), QStringLiteral("B12=3,00   Marker"));

    table->Action(TableAct::EditDirect)->trigger();
    EXPECT_FALSE(grid()->OptionOn(GridOption::RangeSelect));
    EXPECT_EQ(table->MessageField()->text(), QStringLiteral("B12=3,00   Edit"));
    const QModelIndex cell = model()->GridIndex(2, 13);
    grid()->edit(cell);
    auto* editor = grid()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("3"));
    editor->setText(QStringLiteral("7,5"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();  // the delegate commits through a queued call
    EXPECT_EQ(state.TableData.ColumnValues[2][12], 7.5);
    EXPECT_EQ(cell.data().toString(), QStringLiteral("7,50"));
    EXPECT_EQ(table->MessageField()->text(), QStringLiteral("B12=7,50   Edit"));
}

// Opening a cell and leaving it with Enter or Tab without typing keeps the stored value, however
// few decimals the column shows; the editor offers the value in full.
TEST_F(TableFormTest, OpenedCellLeftUnchangedKeepsItsFullValue) {
    FillFromGraph(5);
    auto& t = state.TableData;
    t.ColumnValues[2][2] = 2.523113;  // B2, shown "2,52"
    t.ColumnValues[3][1] = 3.2e-9;    // C1, a current in ampere shown "0,00"
    t.ColumnDecimals[3] = 2;
    t.Cells[3][1] = QStringLiteral("I/A");
    RefreshTable(state);
    ASSERT_EQ(model()->GridIndex(3, 2).data().toString(), QStringLiteral("0,00"));

    struct Case {
        int Column, Row;
        Qt::Key Key;
        double Value;
        const char16_t* EditorText;
    };
    const Case cases[] = {{2, 3, Qt::Key_Return, 2.523113, u"2,523113"},
                          {2, 3, Qt::Key_Tab, 2.523113, u"2,523113"},
                          {3, 2, Qt::Key_Return, 3.2e-9, u"3,2e-09"},
                          {3, 2, Qt::Key_Tab, 3.2e-9, u"3,2e-09"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.Column << "," << c.Row << " key " << c.Key);
        QLineEdit* editor = DoubleClick(c.Column, c.Row);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QString::fromUtf16(c.EditorText));
        QTest::keyClick(editor, c.Key);
        QApplication::processEvents();
        EXPECT_EQ(grid()->indexWidget(model()->GridIndex(c.Column, c.Row)), nullptr);
        EXPECT_EQ(t.ColumnValues[c.Column][c.Row - 1], c.Value);
    }
    // Typing still writes what was typed.
    QLineEdit* editor = DoubleClick(2, 3);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("2,5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(t.ColumnValues[2][2], 2.5);
}

// "&Indsæt" puts a block where the selection starts and leaves the names alone, unless it goes
// into the names row: the row itself with "Lås hoved" off, or whole columns picked by a click
// on their header.
TEST_F(TableFormTest, PasteGoesWhereTheSelectionIsAndNamesOnlyFromTheNamesRow) {
    enum class Target { Cell, EditorCtrlV, NamesRow, ColumnHeader };
    struct Case {
        Target Where;
        int FirstDataRow;  // where the copied A11 lands in column C
        bool Renamed;
    };
    const Case cases[] = {{Target::Cell, 15, false},
                          {Target::EditorCtrlV, 3, false},
                          {Target::NamesRow, 1, true},
                          {Target::ColumnHeader, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Where));
        FillFromGraph(20);
        auto& t = state.TableData;
        for (int r = 1; r <= 20; ++r) {
            t.ColumnValues[3][r] = 100.0 + r;
            t.ColumnValues[4][r] = 200.0 + r;
        }
        t.Cells[3][1] = QStringLiteral("m/kg");
        t.Cells[4][1] = QStringLiteral("F/N");
        RefreshTable(state);
        grid()->SetOption(GridOption::RangeSelect, true);  // and editing off

        Click(1, 12);                     // A11
        Click(2, 13, Qt::ShiftModifier);  // to B12
        table->Action(TableAct::Copy)->trigger();
        ASSERT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("t/s;U/V")));

        switch (c.Where) {
            case Target::Cell:
                Click(3, 16);  // C15
                table->Action(TableAct::Paste)->trigger();
                break;
            case Target::EditorCtrlV: {
                QLineEdit* editor = DoubleClick(3, 4);  // C3
                ASSERT_NE(editor, nullptr);
                QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_V, Qt::ControlModifier);
                QApplication::sendEvent(editor, &override);
                QApplication::processEvents();
                break;
            }
            case Target::NamesRow:
                table->Action(TableAct::HeaderLock)->trigger();
                Click(3, 1);
                table->Action(TableAct::Paste)->trigger();
                break;
            case Target::ColumnHeader: {
                QHeaderView* header = grid()->horizontalHeader();
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                  QPoint(header->sectionViewportPosition(2) + 10, 5));
                table->Action(TableAct::Paste)->trigger();
                break;
            }
        }
        const int r = c.FirstDataRow;
        EXPECT_EQ(t.ColumnValues[3][r], 5.5);
        EXPECT_EQ(t.ColumnValues[4][r], 2.75);
        EXPECT_EQ(t.ColumnValues[3][r + 1], 6.0);
        EXPECT_EQ(t.ColumnValues[4][r + 1], 3.0);
        // Rows outside the block keep their values.
        const int outside = r == 1 ? 3 : r - 1;
        EXPECT_EQ(t.ColumnValues[3][outside], 100.0 + outside);
        EXPECT_EQ(t.ColumnValues[4][outside], 200.0 + outside);
        EXPECT_EQ(t.Cells[3][1], c.Renamed ? QStringLiteral("t/s") : QStringLiteral("m/kg"));
        EXPECT_EQ(t.Cells[4][1], c.Renamed ? QStringLiteral("U/V") : QStringLiteral("F/N"));
        ClearTable(state);
    }
}

TEST_F(TableFormTest, ClipboardCommandsGoThroughTheSelection) {
    QGuiApplication::clipboard()->setText(QStringLiteral("t/s;U/V\r\n1;2,5\r\n2;3,5\r\n"));
    QApplication::processEvents();
    EXPECT_TRUE(table->Action(TableAct::Paste)->isEnabled());
    grid()->SetCurrentCell(1, 2);
    table->Action(TableAct::Paste)->trigger();
    EXPECT_EQ(state.TableData.ColumnValues[2][2], 3.5);
    EXPECT_EQ(model()->rowCount(), 2);
    EXPECT_EQ(model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("A\nt/s"));

    table->Action(TableAct::SelectColumn)->trigger();
    table->Action(TableAct::Copy)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("t/s\r\n1\r\n2\r\n"));

    table->Action(TableAct::SelectAll)->trigger();
    table->Action(TableAct::Cut)->trigger();
    EXPECT_EQ(state.TableData.RowCount, 3);
    EXPECT_EQ(model()->rowCount(), 1);
}

// Ctrl+V while a cell is being edited: a block goes over the cells as "&Indsæt" puts it, a
// single value into the editor.
TEST_F(TableFormTest, CtrlVInAnOpenEditorPastesABlockOverTheCells) {
    FillFromGraph(5);
    table->Action(TableAct::EditDirect)->trigger();
    auto pressCtrlV = [](QWidget* editor) {
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(editor, &override);
        if (!override.isAccepted() || editor->isVisible()) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
            QApplication::sendEvent(editor, &press);
        }
        QApplication::processEvents();
    };
    grid()->SetCurrentCell(1, 3);
    grid()->edit(model()->GridIndex(1, 3));
    auto* editor = grid()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("7;8\r\n9;10,5\r\n"));
    pressCtrlV(editor);
    // The block starts at the edited cell, A2.
    EXPECT_EQ(state.TableData.ColumnValues[1][1], 0.5);
    EXPECT_EQ(state.TableData.ColumnValues[1][2], 7.0);
    EXPECT_EQ(state.TableData.ColumnValues[2][2], 8.0);
    EXPECT_EQ(state.TableData.ColumnValues[1][3], 9.0);
    EXPECT_EQ(state.TableData.ColumnValues[2][3], 10.5);
    EXPECT_EQ(grid()->indexWidget(model()->GridIndex(1, 3)), nullptr);

    grid()->edit(model()->GridIndex(2, 4));
    editor = grid()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    pressCtrlV(editor);
    EXPECT_TRUE(editor->text().contains(QStringLiteral("42")));
    EXPECT_EQ(grid()->indexWidget(model()->GridIndex(2, 4)), editor);
    EXPECT_EQ(state.TableData.ColumnValues[2][3], 10.5);  // not committed yet
}

TEST_F(TableFormTest, DraggedColumnTakesItsDataAndTheLettersStay) {
    FillFromGraph(3);
    table->Action(TableAct::MoveColumns)->trigger();
    grid()->horizontalHeader()->moveSection(1, 0);  // B to A
    EXPECT_EQ(state.TableData.Cells[1][1], QStringLiteral("U/V"));
    EXPECT_EQ(grid()->horizontalHeader()->visualIndex(0), 0);
    EXPECT_EQ(model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("A\nU/V"));
}

TEST_F(TableFormTest, ScrollingFarDownFormatsOnlyTheVisibleCells) {
    FillFromGraph(core::TableDataRowLimit);
    QApplication::processEvents();
    (void)host()->grab();
    const std::uint64_t before = model()->FormattedCells();
    grid()->scrollTo(model()->index(3999, 0), QAbstractItemView::PositionAtTop);
    (void)host()->grab();
    const int visibleRows = grid()->viewport()->height() / grid()->RowHeight() + 2;
    const int visibleColumns = grid()->viewport()->width() / 66 + 2;
    const std::uint64_t formatted = model()->FormattedCells() - before;
    EXPECT_GT(formatted, 0u);
    EXPECT_LE(formatted, static_cast<std::uint64_t>(visibleRows * visibleColumns));
    EXPECT_EQ(grid()->rowAt(0), 3999);
}

// Rows that a run adds one by one leave the grid as drawing the whole table gives it: the row
// numbers' width, the scroll bar and the cells.
TEST_F(TableFormTest, RunRowsAddedOneByOneLookAsTheWholeTableRebuilt) {
    state.TableData.ColumnDecimals[1] = 1;
    state.TableData.ColumnDecimals[2] = 2;
    state.Run.AcquisitionKind = core::AcquireTimedReading;
    const QDateTime now(QDate(2026, 3, 4), QTime(10, 30));
    for (std::uint32_t k = 1; k <= 120; ++k) {
        state.Store.XData[k] = 0.5 * k;
        state.Store.YData[1][k] = k / 4.0;
        WriteRunRow(state, k, now);
        QApplication::processEvents();
    }
    ASSERT_EQ(model()->rowCount(), 120);
    grid()->scrollToBottom();
    QApplication::processEvents();
    const QImage added = host()->grab().toImage();
    grid()->Sync();
    grid()->scrollToBottom();
    QApplication::processEvents();
    EXPECT_TRUE(host()->grab().toImage() == added);
}

// What the screen shows while a run adds its rows, against a fresh drawing of the window: the
// scroll bar must not be left showing an older range, nor the rows an older place, whether the
// table shows its top or its end (where a row more moves every row shown).
TEST_F(TableFormTest, RunRowsLeaveTheScreenAsAFreshDrawingShowsIt) {
    state.TableData.ColumnDecimals[1] = 1;
    state.TableData.ColumnDecimals[2] = 2;
    state.Run.AcquisitionKind = core::AcquireTimedReading;
    const QDateTime now(QDate(2026, 3, 4), QTime(10, 30));
    auto image = [](const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_RGB32); };
    QScrollBar* bar = grid()->verticalScrollBar();
    // From row 161 on, the window is too narrow for the columns: both scroll bars show.
    for (std::uint32_t k = 1; k <= 200; ++k) {
        state.Store.XData[k] = 0.5 * k;
        state.Store.YData[1][k] = k / 4.0;
        WriteRunRow(state, k, now);
        if (k == 90)
            grid()->scrollToBottom();
        if (k == 160)
            host()->resize(160, 520);
        QApplication::processEvents();
        const QImage shown = image(QGuiApplication::primaryScreen()->grabWindow(host()->winId()));
        const QImage fresh = image(host()->grab());
        ASSERT_EQ(shown, fresh) << "row " << k;
    }
    EXPECT_TRUE(grid()->horizontalScrollBar()->isVisible());
    EXPECT_GT(bar->maximum(), 100);
    EXPECT_GT(bar->value(), 0);
}

// A row that a run adds below the rows shown changes the vertical scroll bar's range and no
// more: the horizontal scroll bar, the corner and the row numbers shown keep their picture (the
// fresh drawing above shows they stay right).
TEST_F(TableFormTest, RunRowsBelowTheScreenDrawOnlyTheVerticalScrollBar) {
    class PaintCounter final : public QObject {
      public:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                ++Paints[watched];
            return false;
        }
        std::map<QObject*, int> Paints;
    } counter;
    state.Run.AcquisitionKind = core::AcquireTimedReading;
    host()->resize(160, 520);
    const QDateTime now(QDate(2026, 3, 4), QTime(10, 30));
    auto writeRow = [&](std::uint32_t k) {
        state.Store.XData[k] = 0.5 * k;
        state.Store.YData[1][k] = k / 4.0;
        WriteRunRow(state, k, now);
        QApplication::processEvents();
    };
    for (std::uint32_t k = 1; k <= 40; ++k)
        writeRow(k);
    QScrollBar* across = grid()->horizontalScrollBar();
    QScrollBar* down = grid()->verticalScrollBar();
    ASSERT_TRUE(across->isVisible());
    ASSERT_TRUE(down->isVisible());
    QWidget* numbers = grid()->verticalHeader()->viewport();
    for (QObject* watched :
         std::initializer_list<QObject*>{across, down, grid()->Corner(), numbers})
        watched->installEventFilter(&counter);
    const int maximum = down->maximum();
    for (std::uint32_t k = 41; k <= 45; ++k)
        writeRow(k);
    EXPECT_EQ(down->maximum(), maximum + 5);
    EXPECT_GE(counter.Paints[down], 1);
    EXPECT_EQ(counter.Paints[across], 0);
    EXPECT_EQ(counter.Paints[grid()->Corner()], 0);
    EXPECT_EQ(counter.Paints[numbers], 0);
}

// A run's rows as the measurement cycle writes them: each shows with its values and number; a
// row after the first draws only its own cells, and a reading that needs more decimals redraws
// the rows above with them.
TEST_F(TableFormTest, RunRowsShowTheirValuesAndDrawOnlyThemselves) {
    auto& t = state.TableData;
    t.ColumnDecimals[1] = 1;
    t.ColumnDecimals[2] = 2;
    state.Run.AcquisitionKind = core::AcquireTimedReading;
    const QDateTime now(QDate(2026, 3, 4), QTime(10, 30));
    auto writeRow = [&](std::uint32_t k, double y) {
        state.Store.XData[k] = 0.5 * k;
        state.Store.YData[1][k] = y;
        WriteRunRow(state, k, now);
        QApplication::processEvents();
    };
    for (std::uint32_t k = 1; k <= 3; ++k)
        writeRow(k, k / 4.0);
    ASSERT_EQ(model()->rowCount(), 3);
    EXPECT_EQ(model()->GridIndex(1, 4).data().toString(), QStringLiteral("1,5"));
    EXPECT_EQ(model()->GridIndex(2, 4).data().toString(), QStringLiteral("0,75"));
    EXPECT_EQ(model()->headerData(2, Qt::Vertical).toString(), QStringLiteral("  3"));

    // What drawing the whole grid formats, for comparison.
    std::uint64_t before = model()->FormattedCells();
    grid()->viewport()->update();
    QApplication::processEvents();
    const std::uint64_t whole = model()->FormattedCells() - before;

    before = model()->FormattedCells();
    writeRow(4, 1.0);
    const std::uint64_t fourth = model()->FormattedCells() - before;
    ASSERT_EQ(model()->rowCount(), 4);
    EXPECT_GT(fourth, 0u);
    EXPECT_LT(2 * fourth, whole);
    EXPECT_EQ(model()->GridIndex(2, 5).data().toString(), QStringLiteral("1,00"));
    EXPECT_EQ(model()->headerData(3, Qt::Vertical).toString(), QStringLiteral("  4"));

    before = model()->FormattedCells();
    writeRow(5, 1.4821);
    EXPECT_EQ(t.ColumnDecimals[2], 4);
    EXPECT_GT(model()->FormattedCells() - before, whole);  // all five rows again
    EXPECT_EQ(model()->GridIndex(2, 2).data().toString(), QStringLiteral("0,2500"));
}

TEST_F(TableFormTest, SpreadsheetButtonHandsTheFileToTheDesktopAndIsReleased) {
    RecordingOpener opener;
    table->InstallOpener(opener);
    FillFromGraph(3);
    table->SpreadsheetButton()->click();
    ASSERT_EQ(opener.Paths.size(), 1);
    EXPECT_TRUE(opener.Paths[0].endsWith(QStringLiteral(".fods")));
    EXPECT_FALSE(table->SpreadsheetButton()->isChecked());
    QFile::remove(opener.Paths[0]);
}

}  // namespace
}  // namespace velora::table::ui
