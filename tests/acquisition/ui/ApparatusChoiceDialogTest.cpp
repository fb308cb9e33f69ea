/*
 * Tests the apparatus choice dialog against a scripted instrument on the fixture's serial ports.
 * It checks which port buttons are offered, that OK keeps the dialog open until a connection
 * exists, and that a double click on a list line both connects and accepts. The fixture gives the
 * instrument only the version query's answer and points one port path at a device that does not
 * exist. Attach(port, instrument) puts the instrument on a port, and the tests call it before the
 * dialog is built or before "Connect" is clicked.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "acquisition/ProbeFixture.h"
#include "acquisition/ui/ApparatusChoiceDialog.h"
#include "acquisition/ui/ProbeMemoBox.h"

namespace velora::acquisition::ui {
namespace {

class ApparatusChoiceDialogTest : public test::ProbeFixture {
  protected:
    ApparatusChoiceDialogTest() {
        // Each pair maps a request, with its carriage return, to the reply the scripted instrument
        // sends back.
        keithley.answers = {{":SYSTem:VERSion?\r", "1991.0\r"}};
        // COM2 is missing: only COM1 and COM3 can be opened.
        state.Config.ComPortPath[2] = QStringLiteral("/dev/none");
    }

    // Matches on the end of the text because each list line carries something before the name.
    // Returns the first matching row, or -1 when none matches, which the tests turn into a failed
    // assertion.
    static int RowOf(QListWidget* list, const QString& name) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().endsWith(name))
                return i;
        }
        return -1;
    }

    test::ScriptedInstrument keithley;
};

TEST_F(ApparatusChoiceDialogTest, OffersOnlyOpenPortsAndOkWaitsForAConnection) {
    ApparatusChoiceDialog choiceDialog(state);
    choiceDialog.show();
    EXPECT_TRUE(choiceDialog.PortButton(0)->isVisible());
    EXPECT_FALSE(choiceDialog.PortButton(1)->isVisible());
    EXPECT_TRUE(choiceDialog.PortButton(2)->isVisible());
    EXPECT_FALSE(choiceDialog.PortButton(3)->isVisible());
    // The first port that opens starts checked, so a test that attaches to port 1 needs no port
    // click.
    EXPECT_TRUE(choiceDialog.PortButton(0)->isChecked());

    const int row = RowOf(choiceDialog.List(), QStringLiteral("Keithley 2000 multimeter"));
    ASSERT_GE(row, 0);
    choiceDialog.List()->setCurrentRow(row);
    // No instrument answers yet, so OK neither closes nor accepts: result stays 0, and the memo
    // gets the advice line.
    QTest::mouseClick(choiceDialog.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(choiceDialog.isVisible());
    EXPECT_EQ(choiceDialog.result(), 0);
    EXPECT_TRUE(
        choiceDialog.MemoBox()->Lines().contains(QStringLiteral("prøv Tænd/Sluk for apparat")));

    // Attach counts ports from 1, while PortButton and CurrentPort count from 0: port 3 is
    // PortButton(2) and CurrentPort 2.
    Attach(3, keithley);
    QTest::mouseClick(choiceDialog.PortButton(2), Qt::LeftButton);
    EXPECT_EQ(state.Serial.CurrentPort, 2);
    QTest::mouseClick(choiceDialog.ConnectButton(), Qt::LeftButton);
    // Connecting alone does not close the dialog; only the OK below does.
    EXPECT_TRUE(choiceDialog.Choice().Connected());
    EXPECT_TRUE(choiceDialog.isVisible());
    QTest::mouseClick(choiceDialog.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(choiceDialog.isVisible());
    EXPECT_EQ(choiceDialog.result(), QDialog::Accepted);
}

TEST_F(ApparatusChoiceDialogTest, DoubleClickConnectsAndClosesAndLettersMoveTheSelection) {
    // Attached before the dialog is built, on the port whose button starts checked.
    Attach(1, keithley);
    ApparatusChoiceDialog choiceDialog(state);
    choiceDialog.show();
    QListWidget* list = choiceDialog.List();
    list->setCurrentRow(0);
    list->setFocus();
    // A typed letter moves the selection to a line whose name begins with it, after the ": " that
    // precedes the name.
    QTest::keyClick(list, Qt::Key_K);
    EXPECT_TRUE(list->currentItem()->text().contains(QStringLiteral(": K")));
    const int row = RowOf(list, QStringLiteral("Keithley 2000 multimeter"));
    ASSERT_GE(row, 0);
    list->setCurrentRow(row);
    const QRect rect = list->visualItemRect(list->item(row));
    // A double click is a press and release, then the second press that doubles it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    // The double click connects and accepts in one go, and stores 33 as the apparatus number of
    // the Keithley line.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_FALSE(choiceDialog.isVisible());
    EXPECT_EQ(choiceDialog.result(), QDialog::Accepted);
    EXPECT_EQ(state.Shell.ApparatusNumber, 33);
}

}  // namespace
}  // namespace velora::acquisition::ui
