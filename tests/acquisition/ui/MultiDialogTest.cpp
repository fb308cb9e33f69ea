// The two- and several-instrument dialogs as the user sees them: equal ports refused, the focus
// on a refused time with the smallest time shown, and "mindste tid" following a function choice.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "acquisition/SlotReadingSource.h"
#include "acquisition/ui/MultiParameterDialog.h"
#include "acquisition/ui/SeveralInstrumentDialog.h"
#include "acquisition/ui/TwoInstrumentDialog.h"
#include "support/StateFixture.h"

namespace velora::acquisition::ui {
namespace {

class MultiDialogTest : public test::StateFixture {
  protected:
    // Simulation is on, and ports A and B start on different ports, 0 and 1.
    MultiDialogTest() {
        state.Shell.SimulationOn = 1;
        state.Config.DecimalSeparator = u',';
        state.Serial.PortA = 0;
        state.Serial.PortB = 1;
    }
    // Fills one port's entry in ApparatusSlots with an apparatus number, smallest time and display
    // name for the parameter dialog to show.
    void Slot(int port, int number, double minInterval, const char* name) {
        core::ApparatusSettings s;
        s.apparatus = static_cast<std::uint16_t>(number);
        s.minInterval = minInterval;
        s.displayName = QString::fromUtf8(name);
        state.Serial.ApparatusSlots[port] = s;
    }
    // Clicks the OK of the first button box found, so it suits dialogs that have one.
    static void ClickOk(QDialog& d) {
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }

    // Both are passed by reference to MultiParameterDialog and must outlive each form.
    SlotReadingSource slots;
    StartStepSettings settings;
};

TEST_F(MultiDialogTest, EqualPortsAreRefused) {
    TwoInstrumentDialog choice(state);
    EXPECT_EQ(choice.windowTitle(), QStringLiteral("Vælg apparater"));
    ASSERT_GT(choice.ListA()->count(), 1);
    // In simulation the port box lists every port, not only those that open.
    ASSERT_EQ(choice.PortA()->count(), core::ComPortCount);  // simulation: every port
    choice.PortA()->setCurrentIndex(1);
    choice.PortB()->setCurrentIndex(1);
    // Both boxes on index 1 is refused before any connection is tried, and the message goes
    // through the fixture's dialog.
    choice.ConnectButton()->click();
    EXPECT_FALSE(choice.Choice().Connected());
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("Port A og B må ikke være ens!")});
}

TEST_F(MultiDialogTest, ARefusedTimeKeepsTheFocusAndShowsTheSmallestTime) {
    Slot(0, 33, 0.2, "Keithley 2000");
    Slot(1, 9, 2.0, "Bosch");
    MultiParameterDialog form(state, false, slots, settings, false);
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Indstilling af måleparametre"));
    // It opens at a time it takes.
    EXPECT_EQ(form.TimeEdit()->text(), QStringLiteral("2,0"));
    const QColor shown = form.MinTimeLabel()->palette().color(QPalette::WindowText);
    EXPECT_NE(shown, QColor(Qt::red));
    // 1 is below 2, so it is refused, and the label turns red to say why.
    form.TimeEdit()->setText(QStringLiteral("1"));
    form.CountEdit()->setText(QStringLiteral("5"));
    ClickOk(form);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form.TimeEdit());
    // The smallest time says why, in red.
    EXPECT_EQ(form.MinTimeLabel()->text(), QStringLiteral("mindste tid 2"));
    EXPECT_EQ(form.MinTimeLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));

    form.TimeEdit()->setText(QStringLiteral("2"));
    // A count of 0 is refused with the focus on the count, even with the time accepted.
    form.CountEdit()->setText(QStringLiteral("0"));
    ClickOk(form);
    EXPECT_EQ(QApplication::focusWidget(), form.CountEdit());
    form.CountEdit()->setText(QStringLiteral("5"));
    ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(MultiDialogTest, TheSmallestTimeFollowsAFunctionChoice) {
    Slot(0, 33, 0.2, "Keithley 2000");
    Slot(1, 9, 2.0, "Bosch");
    MultiParameterDialog form(state, false, slots, settings, false);
    ASSERT_NE(form.FunctionBox(0), nullptr);
    ASSERT_NE(form.FunctionBox(1), nullptr);
    // Instrument 33 offers 9 functions.
    EXPECT_EQ(form.FunctionBox(0)->count(), 9);
    EXPECT_EQ(form.MinTimeLabel()->text(), QStringLiteral("mindste tid 2"));
    form.FunctionBox(1)->setCurrentIndex(1);  // "Stabil vejning"
    // Unlike the single-instrument form, setting the index alone updates the label here: the
    // balance's stable weighing raises its smallest time to 10.
    EXPECT_EQ(form.MinTimeLabel()->text(), QStringLiteral("mindste tid 10"));
}

TEST_F(MultiDialogTest, SeveralInstrumentsHaveAListPerPort) {
    SeveralInstrumentDialog choice(state);
    EXPECT_EQ(choice.windowTitle(), QStringLiteral("Vælg apparat 1..8"));
    // The eighth port's list opens on a placeholder line rather than an instrument.
    EXPECT_EQ(choice.PortBox(7)->itemText(0), QStringLiteral(" --vælg apparat -- "));
    // Nothing chosen connects nothing.
    choice.ConnectButton()->click();
    EXPECT_FALSE(choice.Choice().Connected());
}

}  // namespace
}  // namespace velora::acquisition::ui
