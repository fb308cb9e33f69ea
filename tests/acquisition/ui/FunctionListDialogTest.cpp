// The function list of "Indstilling til måling af (t,f(t))": which label and list an instrument
// shows, "mindste tid" following a choice, the choice applied on OK, and the threshold field's
// wavelength and dose refused outside their ranges with the focus on the field.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "acquisition/ui/MeasureParameterDialog.h"
#include "support/StateFixture.h"

namespace velora::acquisition::ui {
namespace {

// Simulation is on, and the comma decimal separator is why fields read "500,0" and accept "0,2".
class FunctionListDialogTest : public test::StateFixture {
  protected:
    FunctionListDialogTest() {
        state.Shell.SimulationOn = 1;
        state.Config.DecimalSeparator = u',';
    }
    // The run interval is set equal to the instrument's smallest time, so a test only needs to
    // change the time field where a refusal is wanted.
    void Instrument(int number, double minInterval) {
        state.Shell.ApparatusNumber = static_cast<std::uint16_t>(number);
        state.Serial.Apparatus.minInterval = minInterval;
        state.Run.Interval = minInterval;
    }

    StartStepSettings settings;
    InstrumentMenuValues menus;
    // The dialog writes the accepted function choice, wavelength and dose into settings, which the
    // tests read back after OK.
    InstrumentFunctions functions{settings, menus};
};

TEST_F(FunctionListDialogTest, TheLabelAndListFollowTheInstrument) {
    Instrument(22, 0.5);
    {
        // Each form sits in its own block, so it is destroyed before the next one is built with
        // other instrument settings.
        MeasureParameterDialog form(state, {}, nullptr, &functions);
        ASSERT_NE(form.FunctionLabel(), nullptr);
        EXPECT_EQ(form.FunctionLabel()->text(), QStringLiteral("Indstil funktion på apparatet"));
        // Instrument 22 gets only a text label and no combo box, while instrument 1 gets neither.
        EXPECT_EQ(form.FunctionBox(), nullptr);
    }
    Instrument(1, 5.0);
    {
        MeasureParameterDialog form(state, {}, nullptr, &functions);
        EXPECT_EQ(form.FunctionLabel(), nullptr);
    }
}

TEST_F(FunctionListDialogTest, TheSmallestTimeFollowsAChoiceAndOkAppliesIt) {
    Instrument(9, 2.0);
    state.Serial.Apparatus.queryCommand = "w";
    MeasureParameterDialog form(state, {}, nullptr, &functions);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_NE(form.FunctionBox(), nullptr);
    EXPECT_EQ(form.FunctionLabel()->text(), QStringLiteral("vejemetode:"));
    form.FunctionBox()->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so the
    // signal is emitted by hand to make the form react to the choice.
    Q_EMIT form.FunctionBox()->activated(1);
    EXPECT_EQ(form.MinTimeLabel()->text(), QStringLiteral("mindste tid 10 sek."));

    // 5 s is below the stable weighing's 10 s: refused, and nothing about the balance changed.
    form.TimeEdit()->setText(QStringLiteral("5"));
    // The choice is applied only on an accepted OK, so a refused time leaves the balance's command
    // and smallest time as they were.
    form.OkButton()->click();
    EXPECT_EQ(QApplication::focusWidget(), form.TimeEdit());
    EXPECT_EQ(state.Serial.Apparatus.minInterval, 2.0);
    EXPECT_EQ(state.Serial.Apparatus.queryCommand, QByteArray("w"));

    form.TimeEdit()->setText(QStringLiteral("10"));
    // 10 equals the new smallest time, so it is accepted, and only now does the query command
    // change from "w" to "s".
    form.OkButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(state.Serial.Apparatus.queryCommand, QByteArray("s"));
    EXPECT_EQ(state.Serial.Apparatus.minInterval, 10.0);
    EXPECT_EQ(settings.FunctionChoice, 1);
}

TEST_F(FunctionListDialogTest, WavelengthAndDoseMustLieInTheirRanges) {
    // Shown is the field's starting text with the comma separator, Refused lies outside the range
    // in Label, and Accepted lies inside it.
    const struct {
        int Number;
        const char* Label;
        const char* Shown;
        const char* Refused;
        const char* Accepted;
    } cases[] = {
        {91, "Bølgelængde/nm: [190; 1100]", "500,0", "1200", "650"},
        {124, "Dosis/mL: [0.1; 5.0]", "0,5", "6", "0,2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Number);
        Instrument(c.Number, 1.0);
        MeasureParameterDialog form(state, {}, nullptr, &functions);
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_EQ(form.ThresholdEdit()->text(), QString::fromUtf8(c.Shown));
        // A time of 1 equals the instrument's smallest time, so only the threshold field can cause
        // a refusal.
        form.TimeEdit()->setText(QStringLiteral("1"));
        form.ThresholdEdit()->setText(QString::fromUtf8(c.Refused));
        form.OkButton()->click();
        EXPECT_EQ(QApplication::focusWidget(), form.ThresholdEdit());
        form.ThresholdEdit()->setText(QString::fromUtf8(c.Accepted));
        form.OkButton()->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(state.Run.ChangeThreshold, 0.0);  // the field is no change threshold here
    }
    // settings keeps each instrument's last accepted value: 650 from instrument 91 and 0,2 read as
    // 0.2 from instrument 124.
    EXPECT_EQ(settings.Wavelength, 650.0);
    EXPECT_EQ(settings.Dose, 0.2);
}

}  // namespace
}  // namespace velora::acquisition::ui
