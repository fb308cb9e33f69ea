// "&Multitabel..." of two simulated instruments in the window program: the run waits for the
// table's own "Mål", which starts it (or takes one row with "»Retur« for hver måling"), and the
// table's "Stop" ends it.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "acquisition/ui/MultiParameterDialog.h"
#include "acquisition/ui/TwoInstrumentDialog.h"
#include "app/ui/ProgramFixture.h"
#include "core/ui/TableWindowHost.h"

namespace velora::test {
namespace {

using acquisition::ui::MultiParameterDialog;
using acquisition::ui::TwoInstrumentDialog;
using core::Act;

class MultiTableGuiTest : public ProgramFixture {
  protected:
    // Simulation on, two instruments chosen in "Vælg apparater", then "&Multitabel..." with the
    // smallest time the dialog allows and count rows.
    void PrepareTable(int count, bool returnEach) {
        Action(Act::SimulationToggle)->trigger();
        WhenUp<TwoInstrumentDialog>([](TwoInstrumentDialog& d) {
            d.ListA()->setCurrentRow(0);
            d.ListB()->setCurrentRow(1);
            d.PortA()->setCurrentIndex(0);
            d.PortB()->setCurrentIndex(1);
            d.OkButton()->click();
        });
        Action(Act::TwoApparatus)->trigger();
        ASSERT_EQ(state.Shell.ApparatusNumber, core::TwoInstrumentsNumber);
        WhenUp<MultiParameterDialog>([count, returnEach](MultiParameterDialog& d) {
            d.TimeEdit()->setText(d.MinTimeLabel()->text().section(u' ', 2));
            d.CountEdit()->setText(QString::number(count));
            for (QCheckBox* box : d.findChildren<QCheckBox*>()) {
                if (box->text() == QStringLiteral("»Retur« for hver måling"))
                    box->setChecked(returnEach);
            }
            d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        Action(Act::MultiTable)->trigger();
        QWidget* table = window().TableWindow();
        measure = table->findChild<QPushButton*>(QStringLiteral("TableMeasureButton"));
        stop = table->findChild<QPushButton*>(QStringLiteral("TableStopButton"));
        message = table->findChild<QLabel*>(QStringLiteral("messagePanel"));
        ASSERT_TRUE(measure && stop && message);
    }

    QPushButton* measure = nullptr;
    QPushButton* stop = nullptr;
    QLabel* message = nullptr;
};

TEST_F(MultiTableGuiTest, TheTablesMeasureStartsTheRunAndItEndsByItself) {
    PrepareTable(3, false);
    EXPECT_TRUE(window().TableWindow()->isVisible());
    EXPECT_TRUE(measure->isVisible());
    EXPECT_TRUE(stop->isVisible());
    EXPECT_EQ(window().TableWindow()->focusWidget(), measure);
    // Prepared, not started: the rows come after "Mål".
    EXPECT_FALSE(state.Run.TimerEnabled);
    EXPECT_EQ(state.Store.TableRowCount, 0);
    EXPECT_TRUE(message->text().isEmpty());
    const QString heading = state.TableData.Cells[2][1];  // instrument A's column
    EXPECT_FALSE(heading.isEmpty());

    measure->click();
    EXPECT_TRUE(state.Run.TimerEnabled);
    EXPECT_FALSE(measure->isEnabled());
    EXPECT_TRUE(message->text().startsWith(QStringLiteral("Måler hvert ")));
    EXPECT_TRUE(message->text().endsWith(QStringLiteral(" s, indtil n = 3")));
    ASSERT_TRUE(WaitFor([this] { return !state.Run.TimerEnabled; }));
    EXPECT_EQ(state.Store.TableRowCount, 3);
    EXPECT_EQ(state.Shell.PanelMode, core::ModeAnalysis);
    EXPECT_FALSE(measure->isVisible());
    EXPECT_FALSE(stop->isVisible());
    // The end of the run leaves the rows and their headings as the run wrote them.
    EXPECT_EQ(state.TableData.Cells[2][1], heading);
    EXPECT_EQ(state.TableData.ColumnValues[1][3], state.Store.XData[3]);
}

TEST_F(MultiTableGuiTest, TheTablesStopEndsTheRun) {
    PrepareTable(1000, false);
    measure->click();
    ASSERT_TRUE(WaitFor([this] { return state.Store.TableRowCount >= 2; }));
    stop->click();
    EXPECT_FALSE(state.Run.TimerEnabled);
    EXPECT_EQ(message->text(), QStringLiteral("Målingerne stoppet"));
    EXPECT_FALSE(measure->isVisible());
    const int rows = state.Store.TableRowCount;
    EXPECT_GE(rows, 2);
    EXPECT_FALSE(WaitFor([this, rows] { return state.Store.TableRowCount > rows; }, 300));
}

TEST_F(MultiTableGuiTest, ReturnForEachMeasurementTakesOneRowPerPress) {
    PrepareTable(10, true);
    for (int press = 1; press <= 3; ++press) {
        measure->click();
        EXPECT_EQ(state.Store.TableRowCount, press);
        EXPECT_TRUE(measure->isEnabled());
    }
    // The simulated instruments hold the row number.
    EXPECT_EQ(state.TableData.ColumnValues[2][3], 2.0);
    stop->click();
    EXPECT_EQ(state.Store.TableRowCount, 3);
    EXPECT_FALSE(stop->isVisible());
}

}  // namespace
}  // namespace velora::test
