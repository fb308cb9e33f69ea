// The simulations in the window program: the counting dialog of each, its refusals, and the
// bars a histogram run draws on the picture.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "app/ui/ProgramFixture.h"
#include "core/ui/GraphImage.h"
#include "core/ui/MemoWindow.h"
#include "simulations/SimulationRuns.h"
#include "simulations/SimulationWiring.h"
#include "simulations/ui/CountingDialog.h"

namespace velora::test {
namespace {

using core::Act;
using simulations::ui::CountingDialog;

class CountingDialogTest : public ProgramFixture {};

TEST_F(CountingDialogTest, HalfLifeDialogRefusesABadCountAndPreparesTheRun) {
    bool refused = false;
    WhenUp<CountingDialog>([&refused](CountingDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Måleparametre for halveringstid"));
        EXPECT_TRUE(d.BackgroundField()->isVisibleTo(&d));
        EXPECT_TRUE(d.BackgroundLabel()->isVisibleTo(&d));
        EXPECT_TRUE(d.SpreadBox()->isEnabled());
        QApplication::setActiveWindow(&d);
        d.CountField()->setText(QStringLiteral("5000"));
        d.OkButton()->click();
        refused = d.isVisible() && QApplication::focusWidget() == d.CountField();
        d.CountField()->setText(QStringLiteral("3"));
        d.SpreadBox()->setChecked(true);
        d.OkButton()->click();
    });
    Action(Act::HalfLife)->trigger();
    EXPECT_TRUE(refused);
    EXPECT_EQ(state.Shell.PanelMode, core::ModeMeasuring);
    EXPECT_EQ(state.Run.AcquisitionKind, simulations::AcquireCounterPeriod);
    EXPECT_EQ(state.Store.ShowSpread, 1);
    EXPECT_EQ(state.Store.MaxPoints, 3);
}

TEST_F(CountingDialogTest, PoissonDialogHidesTheBackgroundAndDrawsRedBars) {
    WhenUp<CountingDialog>([](CountingDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Måleparametre for Poisson"));
        EXPECT_FALSE(d.BackgroundField()->isVisibleTo(&d));
        EXPECT_FALSE(d.BackgroundLabel()->isVisibleTo(&d));
        EXPECT_FALSE(d.SpreadBox()->isEnabled());
        EXPECT_EQ(d.CountField()->text(), QStringLiteral("10000"));
        d.CountField()->setText(QStringLiteral("20"));
        d.OkButton()->click();
    });
    Action(Act::Poisson)->trigger();
    ASSERT_EQ(state.Run.AcquisitionKind, core::AcquireCountingHistogram);
    EXPECT_EQ(state.Store.XName, QStringLiteral("Counts"));

    auto& drawing = program->Logic().Simulation.Drawing;
    ASSERT_TRUE(drawing.GrownBars);
    drawing.GrownBars(state, {simulations::GrownBar{10, 0, 15}});
    const QImage picture = window().Image()->Picture().convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            red += picture.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    }
    EXPECT_GT(red, 20);
}

TEST_F(CountingDialogTest, ChoosingASimulationTakesThePreviousMenuOut) {
    state.Shell.ApparatusNumber = 40;
    QMenu* sound = window().findChild<QMenu*>(QStringLiteral("Lydkmenu"));
    ASSERT_TRUE(sound);
    sound->menuAction()->setVisible(true);
    WhenUp<CountingDialog>([](CountingDialog& d) { static_cast<QDialog&>(d).reject(); });
    Action(Act::HalfLife)->trigger();
    EXPECT_FALSE(sound->menuAction()->isVisible());
    EXPECT_EQ(state.Shell.ApparatusNumber, simulations::SimulatedRatemeter);
}

TEST_F(CountingDialogTest, AutoOverAHistogramWritesItsStatistics) {
    auto& store = state.Store;
    store.GraphStyle = core::GraphStyleCounting;
    for (std::uint32_t i = 1; i <= 20; ++i) {
        store.XData[i] = i - 1.0;
        store.YData[1][i] = i == 6 ? 4.0 : 0.0;  // four draws of 5
    }
    store.PointCount = 20;
    store.RangeFirst = 1;
    store.RangeLast = 20;
    const qsizetype before = window().Memo()->Lines().size();
    Action(Act::Autoscale)->trigger();
    const QStringList lines = window().Memo()->Lines().mid(before);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Middelværdi 5,00"),
                                  QStringLiteral("Spredning   0,00")}));
}

}  // namespace
}  // namespace velora::test
