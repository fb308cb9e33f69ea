// The simulations in the window program: the counting dialog of each, its refusals, and the
// bars a histogram run draws on the picture.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "app/ui/ProgramFixture.h"
#include "core/AxisLabels.h"
#include "core/StoreOperations.h"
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
    // WhenUp runs the callback once the dialog shows, which happens when the action is triggered
    // below.
    WhenUp<CountingDialog>([&refused](CountingDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Måleparametre for halveringstid"));
        EXPECT_TRUE(d.BackgroundField()->isVisibleTo(&d));
        EXPECT_TRUE(d.BackgroundLabel()->isVisibleTo(&d));
        EXPECT_TRUE(d.SpreadBox()->isEnabled());
        // The dialog is made active so that focusWidget reports where focus went.
        QApplication::setActiveWindow(&d);
        d.CountField()->setText(QStringLiteral("5000"));
        d.OkButton()->click();
        // 5000 is above 4396, so OK keeps the dialog open with focus back on the count.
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
    // After OK the panel is measuring, each period is one acquisition, spread follows the box, and
    // the count becomes MaxPoints.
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
    // The picture is converted to RGB32 so that pixels compare exactly with qRgb.
    const QImage picture = window().Image()->Picture().convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            red += picture.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    }
    // At least 21 pure red pixels must come from the single bar drawn.
    EXPECT_GT(red, 20);
}

TEST_F(CountingDialogTest, ChoosingASimulationTakesThePreviousMenuOut) {
    // With apparatus 40 set and the menu named "Lydkmenu" shown, choosing half-life, even when
    // cancelled, hides that menu and switches to the simulated ratemeter.
    state.Shell.ApparatusNumber = 40;
    QMenu* sound = window().findChild<QMenu*>(QStringLiteral("Lydkmenu"));
    ASSERT_TRUE(sound);
    sound->menuAction()->setVisible(true);
    WhenUp<CountingDialog>([](CountingDialog& d) { static_cast<QDialog&>(d).reject(); });
    Action(Act::HalfLife)->trigger();
    EXPECT_FALSE(sound->menuAction()->isVisible());
    EXPECT_EQ(state.Shell.ApparatusNumber, simulations::SimulatedRatemeter);
}

// The dialog says how long the run takes at its pace, and "Kør med det samme" takes it to its
// end at OK.
TEST_F(CountingDialogTest, RunLengthIsShownAndTheRunCanBeTakenAtOnce) {
    struct Case {
        Act Command;
        const char* Length;  // of the dialog's default count at 1 s
        int Count;
    };
    // At 1 s per period, 4396 half-life periods take 4396 s = 1 t 13 min 16 s. The 10000 Poisson
    // draws plus one take 10001 s = 2 t 46 min 41 s.
    for (const Case c : {Case{Act::HalfLife, "Varighed: 1 t 13 min 16 s", 30},
                         Case{Act::Poisson, "Varighed: 2 t 46 min 41 s", 200}}) {
        WhenUp<CountingDialog>([c](CountingDialog& d) {
            if (c.Command == Act::HalfLife)
                d.CountField()->setText(QStringLiteral("4396"));
            EXPECT_EQ(d.RunLengthLabel()->text(), QString::fromUtf8(c.Length));
            d.Periods()->setCurrentRow(1);  // 10 s
            d.CountField()->setText(QStringLiteral("7"));
            // With 10 s periods and count 7, half-life takes 7 × 10 s = 70 s, and Poisson's 8
            // draws take 80 s.
            EXPECT_EQ(d.RunLengthLabel()->text(), c.Command == Act::HalfLife
                                                      ? QStringLiteral("Varighed: 1 min 10 s")
                                                      : QStringLiteral("Varighed: 1 min 20 s"));
            d.Periods()->setCurrentRow(0);
            d.CountField()->setText(QString::number(c.Count));
            ASSERT_TRUE(d.AtOnceBox()->isVisibleTo(&d));
            // Checking this box makes OK run the simulation to its end: the timer is off and the
            // panel is in analysis mode afterwards.
            d.AtOnceBox()->setChecked(true);
            d.OkButton()->click();
        });
        // The second pass finds the first run's points unsaved, so the question about dropping
        // them is answered OK beforehand.
        if (core::HoldsUnsavedData(state))
            dialog.Answer(core::ResultOK);  // the points of the run before may go
        Action(c.Command)->trigger();
        EXPECT_FALSE(state.Run.TimerEnabled);
        EXPECT_EQ(state.Shell.PanelMode, core::ModeAnalysis);
    }
    // The Poisson's 201 draws ended as a run ends: the bins counted, the statistics in the memo.
    EXPECT_GT(state.Store.PointCount, 10u);
    EXPECT_TRUE(window().Memo()->Lines().join(u'\n').contains(QStringLiteral("Middelværdi")));
}

// A titration model before leaves neither its x name nor its lines on the counts.
TEST_F(CountingDialogTest, SimulationsDropTheTitrationModel) {
    for (const Act command : {Act::HalfLife, Act::Poisson}) {
        // Sets up a titration x name, its labels and its model flags; each simulation must reset
        // all of them.
        state.Store.XName = QStringLiteral("V/mL");
        core::RebuildAxisLabels(state);
        state.Titration.ShowPk = 1;
        state.Titration.EqCount = 1;
        WhenUp<CountingDialog>([](CountingDialog& d) {
            d.CountField()->setText(QStringLiteral("5"));
            d.OkButton()->click();
        });
        if (core::HoldsUnsavedData(state))
            dialog.Answer(core::ResultOK);
        Action(command)->trigger();
        EXPECT_EQ(state.Titration.ShowPk, 0);
        EXPECT_EQ(state.Titration.EqCount, 0);
        EXPECT_NE(state.Store.XName, QStringLiteral("V/mL"));
        EXPECT_FALSE(state.Store.XLabel.contains(QStringLiteral("V/mL")))
            << state.Store.XLabel.toStdString();
    }
    EXPECT_EQ(state.Store.XLabel, QStringLiteral("Counts"));
}

TEST_F(CountingDialogTest, AutoOverAHistogramWritesItsStatistics) {
    auto& store = state.Store;
    store.GraphStyle = core::GraphStyleCounting;
    for (std::uint32_t i = 1; i <= 20; ++i) {
        store.XData[i] = i - 1.0;
        // Bin i stands for the count i - 1, so bin 6 holds four draws of 5, giving mean 5 and
        // spread 0.
        store.YData[1][i] = i == 6 ? 4.0 : 0.0;  // four draws of 5
    }
    store.PointCount = 20;
    store.RangeFirst = 1;
    store.RangeLast = 20;
    const qsizetype before = window().Memo()->Lines().size();
    Action(Act::Autoscale)->trigger();
    // Only the lines added by Autoscale are compared.
    const QStringList lines = window().Memo()->Lines().mid(before);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Middelværdi 5,00"),
                                  QStringLiteral("Spredning   0,00")}));
}

}  // namespace
}  // namespace velora::test
