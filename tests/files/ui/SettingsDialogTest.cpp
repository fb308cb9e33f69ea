// The settings dialog: the sorted check list, the hidden "Marker alle apparter", OK writes the
// ticks back and "Annuller" writes nothing.

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "files/ui/SettingsDialog.h"
#include "support/StateFixture.h"

namespace velora::test {
namespace {

// Three apparatus lines in file order 12, 3, 9 with names out of alphabetical order, so the list's
// sorting is visible; the CRLF line ends must come back byte for byte after a rewrite.
const QByteArray kFile =
    "VELORA.INI\r\nAPPARAT,12,OFF :Termometer\r\nAPPARAT,3,ON :Anemometer\r\n"
    "APPARAT,9,ON :Balance\r\n";

class SettingsDialogTest : public StateFixture {
  protected:
    // Each test gets a fresh temporary directory holding kFile, so it can compare the file
    // afterwards; if the open fails no file is written and FileBytes then returns an empty array.
    SettingsDialogTest() {
        path = dir.filePath(QStringLiteral("velora.ini"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(kFile);
    }
    QByteArray FileBytes() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Matches buttons on their shown text with mnemonic ampersands removed, so "&OK" matches "OK";
    // returns null when none matches, which the caller asserts before clicking.
    QPushButton* Button(QDialog& d, const QString& text) {
        for (QPushButton* b : d.findChildren<QPushButton*>()) {
            if (b->text().remove(u'&') == text)
                return b;
        }
        return nullptr;
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(SettingsDialogTest, ListIsSortedAndOkWritesTheTicks) {
    files::ui::SettingsDialog d(state, {path, kFile, false});
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Velora.ini, indstil..."));
    QListWidget* list = d.List();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Anemometer"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Balance"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("Termometer"));
    // Termometer is OFF in the file, so its box starts unticked even though it sorts last.
    EXPECT_EQ(list->item(2)->checkState(), Qt::Unchecked);
    // The mark-all box is hidden, yet checking it in code still ticks every item, including the
    // unticked Termometer.
    EXPECT_FALSE(d.MarkAll()->isVisibleTo(&d));
    d.MarkAll()->setChecked(true);
    EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
    // With Anemometer unticked, OK rewrites only the ON/OFF words: 12 turns ON through mark-all
    // and 3 turns OFF. The lines keep their file order, not the sorted list order.
    list->item(0)->setCheckState(Qt::Unchecked);
    QPushButton* ok = Button(d, QStringLiteral("OK"));
    ASSERT_NE(ok, nullptr);
    ok->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(FileBytes(),
              "VELORA.INI\r\nAPPARAT,12,ON :Termometer\r\nAPPARAT,3,OFF :Anemometer\r\n"
              "APPARAT,9,ON :Balance\r\n");
    // The enable table is indexed by apparatus number, not by list position: number 3 is off and
    // number 12 is on.
    EXPECT_EQ(state.Config.ApparatusEnabled[3], 0);
    EXPECT_EQ(state.Config.ApparatusEnabled[12], 1);
}

TEST_F(SettingsDialogTest, CancelWritesNothing) {
    files::ui::SettingsDialog d(state, {path, kFile, false});
    d.List()->item(0)->setCheckState(Qt::Unchecked);
    // reject() is the Annuller path: the unticked box reaches neither the file nor the state,
    // where apparatus 3 stays enabled.
    d.reject();
    EXPECT_EQ(FileBytes(), kFile);
    EXPECT_EQ(state.Config.ApparatusEnabled[3], 1);
}

}  // namespace
}  // namespace velora::test
