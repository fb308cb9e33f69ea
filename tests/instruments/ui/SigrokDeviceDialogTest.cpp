// "Vælg et apparat" with the sigrok row: "Tilslut" opens the sigrok dialog, where a typed
// driver is searched on a worker thread, a device and channel picked and connected, as a user
// clicks through it; a driver that does not exist is said in Danish in the dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "acquisition/ApparatusNumbers.h"
#include "acquisition/ProbeFixture.h"
#include "acquisition/ui/ApparatusChoiceDialog.h"
#include "core/CycleTestSupport.h"
#include "instruments/SigrokSource.h"
#include "instruments/ui/SigrokDeviceDialog.h"

namespace velora::instruments::ui {
namespace {

class SigrokDeviceDialogTest : public test::ProbeFixture {
  protected:
    SigrokDeviceDialogTest() { FillSigrokSlots(state, sigrok, nullptr); }

    static int SigrokRow(QListWidget* list) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().contains(QStringLiteral("sigrok-enhed")))
                return i;
        }
        return -1;
    }

    // Drives the sigrok dialog once it is open (it runs modally inside the click on "Tilslut").
    void WhenOpen(std::function<void(SigrokDeviceDialog&)> steps) {
        QTimer::singleShot(0, [steps = std::move(steps)] {
            auto* d = dynamic_cast<SigrokDeviceDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            steps(*d);
        });
    }

    static void SearchFor(SigrokDeviceDialog& d, const QString& spec) {
        d.SpecField()->setFocus();
        QTest::keyClicks(d.SpecField(), spec);
        QTest::mouseClick(d.SearchButton(), Qt::LeftButton);
        EXPECT_TRUE(d.Busy());
        QTRY_VERIFY_WITH_TIMEOUT(!d.Busy(), 10000);
    }

    test::ScriptedSource inner;  // the serial instruments, not read here
    SigrokSource sigrok{inner};
};

TEST_F(SigrokDeviceDialogTest, SearchPickChannelAndConnectTheDemoDevice) {
    acquisition::ui::ApparatusChoiceDialog choice(state);
    choice.show();
    const int row = SigrokRow(choice.List());
    ASSERT_GE(row, 0);
    choice.List()->setCurrentRow(row);
    bool seen = false;
    WhenOpen([&seen](SigrokDeviceDialog& d) {
        SearchFor(d, QStringLiteral("demo"));
        ASSERT_EQ(d.Devices()->count(), 1);
        EXPECT_TRUE(d.Devices()->item(0)->text().startsWith(QStringLiteral("demo: ")));
        ASSERT_EQ(d.Channels()->count(), 5);
        d.Channels()->setCurrentIndex(1);
        QTest::mouseClick(d.ConnectButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!d.isVisible(), 10000);
        seen = true;
    });
    QTest::mouseClick(choice.ConnectButton(), Qt::LeftButton);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(choice.Choice().Connected());
    EXPECT_EQ(state.Shell.ApparatusNumber, acquisition::apparatus::SigrokDevice);
    ASSERT_NE(sigrok.Device(), nullptr);
    EXPECT_EQ(sigrok.Device()->Channel(), "A1");
    // A voltage; the prefix follows the first reading, which on the demo's sine may lie anywhere
    // from a zero crossing to the peak, but never below the demo's resolution of 0.1 mV.
    const QString yName = state.Store.YName;
    EXPECT_TRUE(yName == QStringLiteral("U/V") || yName == QStringLiteral("U/mV"))
        << yName.toStdString();
    // Another instrument connected in its place lets the device go.
    choice.List()->setCurrentRow(row == 0 ? 1 : 0);
    QTest::mouseClick(choice.ConnectButton(), Qt::LeftButton);
    EXPECT_EQ(sigrok.Device(), nullptr);
    choice.List()->setCurrentRow(row);
    WhenOpen([](SigrokDeviceDialog& d) {
        SearchFor(d, QStringLiteral("demo"));
        QTest::mouseClick(d.ConnectButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!d.isVisible(), 10000);
    });
    QTest::mouseClick(choice.ConnectButton(), Qt::LeftButton);
    ASSERT_NE(sigrok.Device(), nullptr);
    QTest::mouseClick(choice.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(choice.isVisible());
    choice.Choice().Finish(true);
    EXPECT_TRUE(choice.Choice().Confirmed());
}

TEST_F(SigrokDeviceDialogTest, UnknownDriverIsSaidInTheDialogAndNothingConnects) {
    acquisition::ui::ApparatusChoiceDialog choice(state);
    choice.show();
    choice.List()->setCurrentRow(SigrokRow(choice.List()));
    WhenOpen([](SigrokDeviceDialog& d) {
        SearchFor(d, QStringLiteral("nosuchdriver:conn=/dev/ttyUSB0"));
        EXPECT_EQ(d.Message()->text(), QStringLiteral("Ukendt driver \"nosuchdriver\""));
        EXPECT_EQ(d.Devices()->count(), 0);
        EXPECT_FALSE(d.ConnectButton()->isEnabled());
        d.reject();
    });
    QTest::mouseClick(choice.ConnectButton(), Qt::LeftButton);
    EXPECT_FALSE(choice.Choice().Connected());
    EXPECT_EQ(sigrok.Device(), nullptr);
}

TEST_F(SigrokDeviceDialogTest, LibraryThatIsNotInstalledIsSaidInTheDialogAndNothingConnects) {
    SigrokSource absent{inner, "libvelora-no-such-sigrok.so.0"};
    SigrokDeviceDialog d(state, absent, memo, nullptr);
    d.show();
    for (const QString& spec : {QStringLiteral("demo"), QString()}) {
        d.SpecField()->clear();
        SearchFor(d, spec);
        EXPECT_EQ(d.Message()->text(),
                  QStringLiteral("libsigrok kunne ikke indlæses (libvelora-no-such-sigrok.so.0)"));
        EXPECT_EQ(d.Devices()->count(), 0);
        EXPECT_FALSE(d.ConnectButton()->isEnabled());
    }
    d.reject();
    EXPECT_EQ(absent.Device(), nullptr);
}

}  // namespace
}  // namespace velora::instruments::ui
