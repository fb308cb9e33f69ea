// "&Multitabel..." of two simulated instruments in the window program: the run waits for the
// table's own "Mål", which starts it (or takes one row with "»Retur« for hver måling"), and the
// table's "Stop" ends it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "acquisition/ui/MultiParameterDialog.h"
#include "acquisition/ui/SeveralInstrumentDialog.h"
#include "acquisition/ui/TwoInstrumentDialog.h"
#include "app/ui/ProgramFixture.h"
#include "core/StoreOperations.h"
#include "core/ui/TableWindowHost.h"

namespace velora::test {
namespace {

using acquisition::ui::MultiParameterDialog;
using acquisition::ui::SeveralInstrumentDialog;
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

    // The line of a list or combo box that ends with name.
    static int RowOf(const QStringList& lines, const QString& name) {
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].endsWith(name))
                return i;
        }
        ADD_FAILURE() << name.toStdString();
        return 0;
    }
    static QStringList Lines(const QListWidget* list) {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }
    static QStringList Lines(const QComboBox* box) {
        QStringList lines;
        for (int i = 0; i < box->count(); ++i)
            lines << box->itemText(i);
        return lines;
    }

    // Simulation on, the named instruments chosen on COM1, COM2, ... in "Vælg apparat 1..8".
    void ChooseSeveral(const QStringList& names) {
        Action(Act::SimulationToggle)->trigger();
        WhenUp<SeveralInstrumentDialog>([names](SeveralInstrumentDialog& d) {
            for (int i = 0; i < names.size(); ++i)
                d.PortBox(i)->setCurrentIndex(RowOf(Lines(d.PortBox(i)), names[i]));
            for (QPushButton* b : d.findChildren<QPushButton*>()) {
                if (b->text() == QStringLiteral("OK"))
                    b->click();
            }
        });
        Action(Act::SeveralApparatus)->trigger();
        ASSERT_EQ(state.Shell.ApparatusNumber, core::SeveralInstrumentsNumber);
    }

    // The parameter dialog up next: OK with count rows and the time it opened with (kept in
    // openedTime).
    void AcceptParameters(int count) {
        WhenUp<MultiParameterDialog>([this, count](MultiParameterDialog& d) {
            openedTime = d.TimeEdit()->text();
            d.CountEdit()->setText(QString::number(count));
            d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            EXPECT_FALSE(d.isVisible()) << "refused " << openedTime.toStdString();
            if (d.isVisible())
                d.reject();
        });
    }

    QString openedTime;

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

// "&Multitabel..." over the unsaved rows of the run before asks first; Cancel keeps them.
TEST_F(MultiTableGuiTest, ANewTableRunOverUnsavedRowsAsksFirst) {
    PrepareTable(3, false);
    measure->click();
    ASSERT_TRUE(WaitFor([this] { return !state.Run.TimerEnabled; }));
    ASSERT_TRUE(core::HoldsUnsavedData(state));
    dialog.Answer(core::ResultCancel);
    // A parameter dialog that came up without the question is closed, so the test fails here.
    QTimer::singleShot(50, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    Action(Act::MultiTable)->trigger();
    EXPECT_EQ(dialog.Texts().count(QStringLiteral("Ønskes alle data slettet?")), 1);
    EXPECT_EQ(state.Store.TableRowCount, 3);
    EXPECT_TRUE(core::HoldsUnsavedData(state));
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

// "(&x, y)- Graf ..." plots one instrument against the other; the table's first column still
// holds the time, and says so.
TEST_F(MultiTableGuiTest, AnXYRunsTableHeadsItsTimeColumnAsTime) {
    Action(Act::SimulationToggle)->trigger();
    WhenUp<TwoInstrumentDialog>([](TwoInstrumentDialog& d) {
        d.ListA()->setCurrentRow(
            RowOf(Lines(d.ListA()), QStringLiteral("Keithley 2000 multimeter")));
        d.ListB()->setCurrentRow(RowOf(Lines(d.ListB()), QStringLiteral("Bosch vægte")));
        d.PortA()->setCurrentIndex(0);
        d.PortB()->setCurrentIndex(1);
        d.OkButton()->click();
    });
    Action(Act::TwoApparatus)->trigger();
    AcceptParameters(3);
    Action(Act::XYGraph)->trigger();
    ASSERT_TRUE(WaitFor([this] { return state.Shell.PanelMode == core::ModeAnalysis; }));
    EXPECT_EQ(state.Store.TableRowCount, 3);
    EXPECT_EQ(state.TableData.Cells[1][1], QStringLiteral("t/s"));
    EXPECT_NE(state.TableData.Cells[2][1], QStringLiteral("t/s"));
}

// "Flere apparater" with a balance: the time starts at the smallest time OK takes, and a pH
// meter's temperature gets its own column, which stays after the run.
TEST_F(MultiTableGuiTest, SeveralInstrumentsStartAtAUsableTimeAndKeepThePhMetersTemperature) {
    ChooseSeveral({QStringLiteral("pHM 92 pH meter"), QStringLiteral("Bosch vægte")});
    AcceptParameters(2);
    Action(Act::MultiTable)->trigger();
    EXPECT_EQ(openedTime, QStringLiteral("2,0"));
    QPushButton* mal =
        window().TableWindow()->findChild<QPushButton*>(QStringLiteral("TableMeasureButton"));
    ASSERT_NE(mal, nullptr);
    mal->click();
    ASSERT_TRUE(WaitFor([this] { return !state.Run.TimerEnabled; }));
    const auto& t = state.TableData;
    EXPECT_EQ(t.Cells[1][1], QStringLiteral("t/s"));
    EXPECT_EQ(t.Cells[2][1], QStringLiteral("pH"));
    EXPECT_EQ(t.Cells[3][1], QStringLiteral("m/g"));
    EXPECT_EQ(t.Cells[4][1], QStringLiteral("t/°C"));
    EXPECT_EQ(t.ColCount, 5);
    EXPECT_EQ(state.Store.TableRowCount, 2);
}

}  // namespace
}  // namespace velora::test
