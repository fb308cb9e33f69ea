// The titration model window on screen: pages that do not belong to the titrand give way to
// "Menu", a list choice sets the bars, a pK bar is held by its neighbour, a refused field gets
// the focus and nothing is computed, and every change computes the curve.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

#include "graph/TitrationCommands.h"
#include "graph/ui/TitrationModelWindow.h"
#include "graph/ui/TitrationSubstancePage.h"
#include "support/StateFixture.h"

namespace velora::graph::ui {
namespace {

class TitrationModelWindowTest : public test::StateFixture {
  protected:
    // The comma separator is set before the model opens so values show as "4,00"; the window
    // reports each change through the counter, and the log is cleared last so tests count only
    // their own computes.
    void SetUp() override {
        state.Config.DecimalSeparator = u',';
        OpenTitrationModel(state);
        // A new window per test, deleted in TearDown, so no state carries from one test to the
        // next.
        window = new TitrationModelWindow(state, [this] { ++changes; });
        window->show();
        window->ShowSettings();
        hooks.Log.clear();
    }
    void TearDown() override { delete window; }
    // A compute shows up as an Autoscale entry in the hook log.
    int Computed() const { return static_cast<int>(hooks.Log.count(QStringLiteral("Autoscale"))); }

    TitrationModelWindow* window = nullptr;
    int changes = 0;
};

// A fresh model has one acid, auto on, the first pK bar at 500 (bars are pK times 100, so pK 5),
// the second pK off and 2198 points computed.
TEST_F(TitrationModelWindowTest, OpensOnTheMenuWithTheDefaultCurve) {
    EXPECT_EQ(window->objectName(), QStringLiteral("Fphmenu"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Model for titrerkurve"));
    EXPECT_EQ(window->Pages()->currentIndex(), PageMenu);
    EXPECT_EQ(state.Titration.TitrandKind, core::TitrandOneAcid);
    EXPECT_TRUE(window->AutoButton()->isChecked());
    EXPECT_EQ(window->Page(PageAcid1)->PkBar(1)->value(), 500);
    EXPECT_EQ(window->Page(PageAcid1)->PkLabel(2)->text(), QStringLiteral("off"));
    EXPECT_EQ(state.Store.PointCount, 2198u);
}

// Each case picks a titrand kind on the menu page and then asks for a page; a page that does not
// belong to that kind sends the window back to Menu.
TEST_F(TitrationModelWindowTest, PagesThatDoNotBelongGiveWayToMenu) {
    struct Case {
        int Kind;
        int Page;
        bool Stays;
    } cases[] = {
        {core::TitrandOneAcid, PageAcid2, false},  {core::TitrandOneAcid, PageBase1, false},
        {core::TitrandOneAcid, PageTitrant, true}, {core::TitrandTwoAcids, PageAcid2, true},
        {core::TitrandTwoAcids, PageBase2, false}, {core::TitrandOneBase, PageAcid1, false},
        {core::TitrandOneBase, PageBase2, false},  {core::TitrandTwoBases, PageBase2, true},
    };
    for (const Case& c : cases) {
        window->Pages()->setCurrentIndex(PageMenu);
        window->Titrand(c.Kind)->setChecked(true);
        window->Pages()->setCurrentIndex(c.Page);
        EXPECT_EQ(window->Pages()->currentIndex(), c.Stays ? c.Page : PageMenu)
            << "kind " << c.Kind << " page " << c.Page;
    }
    // With a base titrand the acid page's ionic box is disabled.
    window->Titrand(core::TitrandOneBase)->setChecked(true);
    window->Pages()->setCurrentIndex(PageTitrant);
    EXPECT_FALSE(window->Page(PageAcid1)->IonicBox()->isEnabled());
}

// setCurrentIndex alone does not emit activated, so the signal is emitted by hand as a user's pick
// would; the three pK values times 100 give 215, 720 and 1215, the fourth bar goes to 1500, and
// NeutralCount becomes 3.
TEST_F(TitrationModelWindowTest, ListChoiceSetsTheBarsAndComputes) {
    QComboBox* list = window->Page(PageAcid1)->List();
    const int phosphoric = list->findText(QStringLiteral("Phosphorsyre/*2.15/7.20/12.15"));
    ASSERT_GT(phosphoric, 0);
    list->setCurrentIndex(phosphoric);
    Q_EMIT list->activated(phosphoric);
    const int bars[] = {215, 720, 1215, 1500};
    for (int m = 1; m <= 4; ++m)
        EXPECT_EQ(window->Page(PageAcid1)->PkBar(m)->value(), bars[m - 1]);
    EXPECT_EQ(state.Titration.NeutralCount, 3);
    EXPECT_EQ(state.Titration.PKsAcid1[3], 12.15);
    EXPECT_GE(Computed(), 1);
    Q_EMIT list->activated(0);  // the prompt only forgets the mark
    // The prompt entry sets NeutralCount to -1 but leaves the pK values in place.
    EXPECT_EQ(state.Titration.NeutralCount, -1);
    EXPECT_EQ(state.Titration.PKsAcid1[3], 12.15);
}

// The second pK bar cannot go below the first: once bar 1 is at 400, asking bar 2 for 300 clamps
// it to 400, stored as pK 4.0 and shown with a comma.
TEST_F(TitrationModelWindowTest, SecondPkStopsAtTheFirst) {
    TitrationSubstancePage* page = window->Page(PageAcid1);
    page->PkBar(2)->setValue(900);
    page->PkBar(1)->setValue(400);
    page->PkBar(2)->setValue(300);
    EXPECT_EQ(page->PkBar(2)->value(), 400);
    EXPECT_EQ(state.Titration.PKsAcid1[2], 4.0);
    EXPECT_EQ(page->PkLabel(2)->text(), QStringLiteral("4,00"));
}

// Volume 0 is refused: Compute shows the acid page, puts focus in the field, keeps AcidVolume at
// 100 and logs no Autoscale; "25,5" is then accepted and computes once.
TEST_F(TitrationModelWindowTest, RefusedFieldGetsTheFocusAndNothingIsComputed) {
    QLineEdit* volume = window->Page(PageAcid1)->VolumeField();
    volume->setText(QStringLiteral("0"));
    hooks.Log.clear();
    window->Compute();
    EXPECT_EQ(window->Pages()->currentIndex(), PageAcid1);
    EXPECT_EQ(window->focusWidget(), volume);
    EXPECT_EQ(Computed(), 0);
    EXPECT_EQ(state.Titration.AcidVolume, 100.0);
    volume->setText(QStringLiteral("25,5"));
    window->Compute();
    EXPECT_EQ(state.Titration.AcidVolume, 25.5);
    EXPECT_EQ(Computed(), 1);
}

// The titrant pK field shows -1,70 for the acid titrand, and one step down gives -1.8, so a step
// is 0.1; after the switch to a base titrand it shows -7,00.
TEST_F(TitrationModelWindowTest, TitrantPageFollowsTheTitrand) {
    window->Pages()->setCurrentIndex(PageTitrant);
    EXPECT_EQ(window->TitrantPkField()->text(), QStringLiteral("-1,70"));
    window->StepTitrantPk(false);
    EXPECT_NEAR(state.Titration.TitrantPKb, -1.8, 1e-12);
    window->Pages()->setCurrentIndex(PageMenu);
    window->Titrand(core::TitrandOneBase)->setChecked(true);
    window->Pages()->setCurrentIndex(PageTitrant);
    EXPECT_EQ(window->TitrantPkField()->text(), QStringLiteral("-7,00"));
}

}  // namespace
}  // namespace velora::graph::ui
