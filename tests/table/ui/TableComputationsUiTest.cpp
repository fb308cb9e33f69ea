// The table's computations on the offscreen platform: the formula panel's keys and the
// dialogs' defaults and focus.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include "core/ui/MainWindow.h"
#include "core/ui/TableWindowHost.h"
#include "support/StateFixture.h"
#include "table/TableCommands.h"
#include "table/TableSlots.h"
#include "table/ui/ColumnOperationDialog.h"
#include "table/ui/GraphColumnsDialog.h"
#include "table/ui/InstallTableWindow.h"
#include "table/ui/RangeDialog.h"
#include "table/ui/TableForm.h"
#include "table/ui/TableFormatDialog.h"

namespace velora::table::ui {
namespace {

// Finds the button by object name; a dialog without "OKBtn" yields null and the click crashes the
// test.
QPushButton* OkOf(QDialog& d) {
    return d.findChild<QPushButton*>(QStringLiteral("OKBtn"));
}

// Columns A and B hold t = r and U = 10 r in data rows 1 to 5, with their names in Cells[c][1].
// ColCount and RowCount are set larger than the data.
class TableComputationsUiTest : public test::StateFixture {
  protected:
    TableComputationsUiTest() {
        ResetTable(t, false);
        t.ColCount = 5;
        t.RowCount = 7;
        for (int r = 1; r <= 5; ++r) {
            t.ColumnValues[1][r] = r;
            t.ColumnValues[2][r] = 10.0 * r;
        }
        t.Cells[1][1] = QStringLiteral("t/s");
        t.Cells[2][1] = QStringLiteral("U/V");
    }
    // Members are initialised before the constructor body runs, so t is already bound to
    // state.TableData when the body fills it.
    core::TableColumns& t = state.TableData;
};

TEST_F(TableComputationsUiTest, EnterInTheFormulaBoxAppliesItAndEscKeepsTheText) {
    core::ui::MainWindow form(state);
    TableForm* table = InstallTableWindow(state, form);
    // The slots are cleared before FillTableSlots so that only the table's own handlers are
    // installed.
    state.Table().ForEach([](core::SlotBase& slot) { slot.Clear(); });
    FillTableSlots(state);
    form.TableWindow()->show();
    // The window must be active for the focusWidget checks to see focus on the offscreen platform.
    QApplication::setActiveWindow(form.TableWindow());
    table->Grid()->SetCurrentCell(3, 2);
    EXPECT_EQ(table->FormulaLabel()->text(), QStringLiteral("Søjle C ="));
    EXPECT_TRUE(table->Action(TableAct::ShowFormulaPanel)->isChecked());

    QLineEdit* edit = table->FormulaEdit();
    edit->setFocus();
    EXPECT_TRUE(table->FormulaOkButton()->isVisible());
    EXPECT_TRUE(table->FormulaIgnoreButton()->isVisible());
    edit->setText(QStringLiteral("2*a+b"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    // Enter applies the formula to column C: row 4 gives 2*4 + 40 = 48.
    EXPECT_EQ(t.ColumnValues[3][4], 48.0);
    EXPECT_EQ(t.ColumnFormula[3], QStringLiteral("2*a+b"));
    EXPECT_EQ(QApplication::focusWidget(), table->Grid());
    EXPECT_FALSE(table->FormulaOkButton()->isVisible());

    edit->setFocus();
    edit->setText(QStringLiteral("a-"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape returns focus to the grid without applying or clearing the unfinished "a-", and no
    // message appears.
    QApplication::sendEvent(edit, &esc);
    EXPECT_EQ(QApplication::focusWidget(), table->Grid());
    EXPECT_EQ(edit->text(), QStringLiteral("a-"));
    EXPECT_EQ(t.ColumnFormula[3], QStringLiteral("2*a+b"));
    EXPECT_TRUE(dialog.Texts().isEmpty());

    table->Action(TableAct::ShowFormulaPanel)->trigger();
    EXPECT_FALSE(table->FormulaPanel()->isVisible());
    // Separators are skipped, and the captions are compared joined in menu order, so any
    // reordering fails the test.
    const QStringList captions = [&] {
        QStringList c;
        for (QAction* a : table->FunctionsMenu()->actions())
            if (!a->isSeparator())
                c << a->text();
        return c;
    }();
    EXPECT_EQ(captions.join(u'|'),
              QStringLiteral("&Lås Hoved|&Vis beregn|&Differentiation...|&Integration...|"
                             "&Udglat data...|Vernier &Konvertering...|Fourier&analyse...|"
                             "Sta&tistik ...|&Sorter ...|Gennemsnit af data|&Format ...|"
                             "&Graf..."));
}

TEST_F(TableComputationsUiTest, ColumnOperationDefaultsAndTheRefusedField) {
    ColumnOperationDialog d(state, ColumnOperation::Differentiation, {});
    d.show();
    QApplication::setActiveWindow(&d);
    EXPECT_EQ(d.objectName(), QStringLiteral("Fspec"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Søjleoperationer"));
    EXPECT_EQ(d.TimeList()->currentText(), QStringLiteral("A: t/s"));
    EXPECT_EQ(d.InputList()->currentText(), QStringLiteral("B: U/V"));
    // Index 2 is the first free column, C.
    EXPECT_EQ(d.OutputList()->currentIndex(), 2);
    EXPECT_EQ(d.FirstRow()->value(), 1);
    EXPECT_EQ(d.LastRow()->value(), 5);
    EXPECT_TRUE(d.Level()->isVisible());
    // With last row 3 the dialog refuses: the message is recorded, focus goes to the offending
    // spin box, and the dialog stays open.
    d.LastRow()->setValue(3);
    OkOf(d)->click();
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("Afmærk mindst 3 rækker")});
    EXPECT_EQ(QApplication::focusWidget(), d.LastRow());
    EXPECT_TRUE(d.isVisible());
    d.LastRow()->setValue(5);
    OkOf(d)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // B = 10 A, so the derivative written to column C is 10 in every row.
    EXPECT_EQ(t.ColumnValues[3][3], 10.0);
}

TEST_F(TableComputationsUiTest, RangeDialogDefaultsAndATextColumn) {
    // Column B is marked as text and made current, so the column list opens on index 1 and Sort
    // refuses it.
    t.ColumnIsText[2] = 1;
    t.CurrentColumn = 2;
    RangeDialog d(state, RangeCommand::Sort);
    d.show();
    QApplication::setActiveWindow(&d);
    EXPECT_EQ(d.objectName(), QStringLiteral("Fsorter"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Sorter tabel"));
    EXPECT_EQ(d.ColumnList()->currentIndex(), 1);
    EXPECT_EQ(d.FirstRow()->value(), 1);
    EXPECT_EQ(d.LastRow()->value(), 5);
    OkOf(d)->click();
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("Søjlen må ikke indeholde tekst")});
    EXPECT_EQ(QApplication::focusWidget(), d.ColumnList());
}

TEST_F(TableComputationsUiTest, FormatDialogKeepsDecimalsAfterCancelAndFocusesABadBound) {
    t.CurrentColumn = 2;
    {
        TableFormatDialog d(state);
        EXPECT_EQ(d.objectName(), QStringLiteral("Fnytabel"));
        EXPECT_EQ(d.ColumnsEdit()->value(), 4);
        EXPECT_EQ(d.RowsEdit()->value(), 5);
        EXPECT_EQ(d.RowsEdit()->minimum(), 1);
        EXPECT_EQ(d.ColumnList()->currentIndex(), 1);
        EXPECT_EQ(d.PrefixList()->currentText(), QStringLiteral("ingen"));
        EXPECT_EQ(d.MinimumEdit()->text(), QStringLiteral("1"));
        EXPECT_EQ(d.MaximumEdit()->text(), QStringLiteral("5"));
        d.DecimalsEdit()->setValue(3);
        d.PrefixList()->setCurrentIndex(3);
        d.reject();
    }
    EXPECT_EQ(t.ColumnDecimals[2], 3);
    EXPECT_EQ(t.ColumnPrefix[2], core::TableDefaultPrefix);

    t.ColumnIsText[3] = 1;
    TableFormatDialog d(state);
    d.show();
    QApplication::setActiveWindow(&d);
    // Index 2 is column C, marked as text, so its decimals box is disabled.
    d.ColumnList()->setCurrentIndex(2);
    EXPECT_FALSE(d.DecimalsEdit()->isEnabled());
    d.FillBox()->setChecked(true);
    // A non-numeric maximum with the fill box checked makes OK refuse: the page holding the bound
    // is shown, focus goes to it, and the dialog stays open.
    d.MaximumEdit()->setText(QStringLiteral("ti"));
    OkOf(d)->click();
    EXPECT_EQ(d.Pages()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), d.MaximumEdit());
    EXPECT_TRUE(d.isVisible());
}

TEST_F(TableComputationsUiTest, GraphDialogDefaultsAndNoYColumn) {
    GraphColumnsDialog d(state);
    d.show();
    QApplication::setActiveWindow(&d);
    EXPECT_EQ(d.objectName(), QStringLiteral("Fgraftab"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Vælg Søjler til graf"));
    EXPECT_EQ(d.XList()->currentRow(), 0);
    // By default X is the first list row and Y is column B alone.
    EXPECT_EQ(d.Form().YColumns, std::vector<int>{2});
    EXPECT_EQ(d.LastRow()->value(), 5);
    EXPECT_FALSE(d.RunningBox()->isVisible());
    // With no Y column chosen, OK refuses with a message and puts focus back on the Y list.
    d.YList()->clearSelection();
    OkOf(d)->click();
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("Ingen valg til Y-aksen!")});
    EXPECT_EQ(QApplication::focusWidget(), d.YList());
}

}  // namespace
}  // namespace velora::table::ui
