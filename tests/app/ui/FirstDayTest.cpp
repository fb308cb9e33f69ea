// A teacher's first day with the program, window by window: runs stopped from a menu and by
// key, deleting after a run, the model curve over measured data, the window's and the picture's
// size, the pH-indicator button and the status fields.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "app/ui/ProgramFixture.h"
#include "core/IntegerText.h"
#include "core/ui/GraphImage.h"
#include "core/ui/StatusPanels.h"
#include "expr/ui/FitWindow.h"
#include "expr/ui/ModelFunctionDialog.h"
#include "graph/PlotScale.h"
#include "graph/ui/GraphSizeDialog.h"
#include "support/ModelCurveColours.h"

namespace velora::test {
namespace {

class FirstDayTest : public ProgramFixture {
  protected:
    QAbstractButton* Button(const char* name) {
        return window().findChild<QAbstractButton*>(QString::fromLatin1(name));
    }
    QString Message() { return window().Status()->MessageField()->text(); }
    QString Count() { return window().Status()->CountField()->text(); }
    // The mouse leaves a button: the status bar shows its message again.
    void HintEnds() {
        QStatusTipEvent none{QString()};
        QApplication::sendEvent(&window(), &none);
    }
    // "Slet Alt" and OK: the graph is empty.
    void DeleteAll() {
        dialog.Answer(core::ResultOK);
        Action(core::Act::ClearAll)->trigger();
        ASSERT_EQ(state.Store.PointCount, 0u);
        ASSERT_EQ(Message(), QStringLiteral("Ingen data"));
    }
};

TEST_F(FirstDayTest, TheStopFirstQuestionEndsTheRunAsStopDoes) {
    PrepareRun(core::Act::Measure, QStringLiteral("0,05"), 2000);
    Action(core::Act::StartRun)->trigger();
    ASSERT_TRUE(WaitFor([this] { return state.Store.PointCount >= 3; }));
    auto* filer = window().findChild<QMenu*>(QStringLiteral("Filer1"));
    ASSERT_NE(filer, nullptr);
    dialog.Answer(core::ResultYes);
    filer->popup(window().mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(WaitFor([this] { return !state.Run.TimerEnabled; }));
    QApplication::processEvents();
    filer->hide();
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("Stop måling først!")});

    EXPECT_EQ(state.Shell.PanelMode, core::ModeAnalysis);
    EXPECT_FALSE(window().ModePanel(0)->isHidden());
    EXPECT_TRUE(window().ModePanel(1)->isHidden());
    EXPECT_FALSE(window().TickTimer()->isActive());
    EXPECT_EQ(Message(), QStringLiteral("Målingerne afsluttet"));
    // "Mål" measures again as "Mål (t,f(t))" does, and asks before the unsaved points go:
    // Cancel keeps them.
    const std::uint32_t n = state.Store.PointCount;
    EXPECT_TRUE(Action(core::Act::StartRun)->isEnabled());
    dialog.Answer(core::ResultCancel);
    Action(core::Act::StartRun)->trigger();
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("Ønskes alle data slettet?"));
    EXPECT_FALSE(state.Run.TimerEnabled);
    EXPECT_EQ(state.Store.PointCount, n);
    // OK: the parameters, then "Mål" starts the new run.
    dialog.Answer(core::ResultOK);
    WhenUp<acquisition::ui::MeasureParameterDialog>([](auto& d) { d.OkButton()->click(); });
    Action(core::Act::StartRun)->trigger();
    EXPECT_EQ(state.Shell.PanelMode, core::ModeMeasuring);
    EXPECT_EQ(state.Store.PointCount, 0u);
    Action(core::Act::StartRun)->trigger();
    EXPECT_TRUE(state.Run.TimerEnabled);
    Action(core::Act::StopRun)->trigger();
}

TEST_F(FirstDayTest, F2AndF3WorkBeforeAnyMenuWasOpened) {
    PrepareRun(core::Act::Measure, QStringLiteral("0,05"), 2000);
    if (!MadeActive())
        GTEST_SKIP() << "no active window on this platform";
    QTest::keyClick(&window(), Qt::Key_F2);
    EXPECT_TRUE(state.Run.TimerEnabled);
    ASSERT_TRUE(WaitFor([this] { return state.Store.PointCount >= 2; }));
    QTest::keyClick(&window(), Qt::Key_F3);
    EXPECT_FALSE(state.Run.TimerEnabled);
    EXPECT_EQ(state.Shell.PanelMode, core::ModeAnalysis);
    EXPECT_FALSE(window().ModePanel(0)->isHidden());

    // On the analysis face F2 asks before it measures over the unsaved points.
    const std::uint32_t n = state.Store.PointCount;
    dialog.Answer(core::ResultCancel);
    QTest::keyClick(&window(), Qt::Key_F2);
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("Ønskes alle data slettet?"));
    EXPECT_FALSE(state.Run.TimerEnabled);
    EXPECT_EQ(state.Store.PointCount, n);
}

// "Slet Alt" asks once and deletes the whole run, also the points outside a marked rectangle.
TEST_F(FirstDayTest, ClearAllAsksOnceAndDeletesTheWholeRun) {
    MeasureToEnd(10);
    ASSERT_EQ(state.Store.PointCount, 10u);
    Drag(QPoint(100, 80), QPoint(220, 160));
    ASSERT_TRUE(state.Marked.RectMarked);
    dialog.Answer(core::ResultOK);
    Action(core::Act::ClearAll)->trigger();
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("Slet alt (graf, tabel, memo) ?")});
    EXPECT_EQ(state.Store.PointCount, 0u);
}

TEST_F(FirstDayTest, DeletingAfterTheRollingViewOffersItsPoints) {
    PrepareRun(core::Act::ViewContinuous, QStringLiteral("0,05"), 5);
    Action(core::Act::StartRun)->trigger();
    WaitFor([] { return false; }, 600);  // long enough to roll
    Action(core::Act::StopRun)->trigger();
    const std::uint32_t n = state.Store.PointCount;
    ASSERT_GT(n, 0u);
    dialog.Answer(core::ResultYes);
    Action(core::Act::ClearGraph)->trigger();
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("Data i [1:") + core::IntegerText(n) +
                                          QStringLiteral("] slettes:")});
    EXPECT_EQ(state.Store.PointCount, 0u);
}

// Measured data, "f(t)", then "Fit" -> "Auto": the green curve lies over the black data line
// it fits, as a teacher compares them.
TEST_F(FirstDayTest, TheModelCurveLiesOverTheData) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("linje.DAT"));
    QByteArray file = "VELORA;Skolen;Linje;1\r\n;0;2;0;2\r\nt/s;s/m\r\n\"##;0;10;0;1;0;20;0;2\r\n";
    for (int t = 0; t <= 10; ++t)
        file +=
            core::IntegerText(t).toLatin1() + ';' + core::IntegerText(2 * t).toLatin1() + "\r\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    fileDialogs.Answer(path);
    Action(core::Act::OpenTask)->trigger();
    ASSERT_EQ(state.Store.PointCount, 11u);
    WhenUp<expr::ui::ModelFunctionDialog>([](auto& d) {
        d.FormulaBox()->setText(QStringLiteral("a1*t"));
        d.ParameterBox(1)->setText(QStringLiteral("1"));
        d.OkButton()->click();
    });
    Action(core::Act::ModelFunction)->trigger();
    ASSERT_EQ(state.Graphics.ModelShown, 1);
    Action(core::Act::Fit)->trigger();
    auto* fit = window().findChild<expr::ui::FitWindow*>();
    ASSERT_NE(fit, nullptr);
    // "Auto" until the curve lies on the data, as a user presses it.
    for (int press = 0; press < 20 && std::fabs(state.Model.ModelParams[1].Value - 2.0) > 1e-3;
         ++press) {
        fit->AutoButton()->click();
    }
    EXPECT_NEAR(state.Model.ModelParams[1].Value, 2.0, 1e-3);

    // Green over black, not the pink of not-xor; on a data point the curve is seen.
    const QImage picture = window().Image()->Picture();
    const ModelCurveColours n = CountModelCurveColours(picture);
    EXPECT_EQ(n.Pink, 0);
    EXPECT_GT(n.Green, 0);
    const auto& f = state.Graphics.Frame;
    const graph::PlotScale s =
        graph::PlotScale::Make(f.xmin, f.xmax, f.ymin, f.ymax, state.Graphics.View);
    EXPECT_EQ(picture.pixelColor(s.PixelX(5), s.PixelY(10)), QColor(0, 0x80, 0));
    fit->close();
}

TEST_F(FirstDayTest, TheWindowKeepsItsSizeWhenTheAnalysisPanelAppears) {
    const QSize before = window().size();
    MeasureToEnd(5);
    QApplication::processEvents();
    EXPECT_EQ(window().size(), before);
}

TEST_F(FirstDayTest, TheChosenGraphSizeIsThePicturesSize) {
    MeasureToEnd(3);  // the analysis face, the tallest panel
    WhenUp<graph::ui::GraphSizeDialog>([](auto& d) {
        EXPECT_GE(d.width(), d.fontMetrics().horizontalAdvance(d.windowTitle()) + 60);
        d.Preset(1)->setChecked(true);
        d.accept();
    });
    Action(core::Act::GraphSize)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(window().Image()->Picture().size(), QSize(400, 300));
}

TEST_F(FirstDayTest, TheIndicatorButtonBelongsToARunOfPh) {
    PrepareRun(core::Act::Measure, QStringLiteral("0,5"), 10);
    QAbstractButton* indika = Button("IndikaButton");
    ASSERT_NE(indika, nullptr);
    EXPECT_FALSE(indika->isVisibleTo(&window()));
    EXPECT_FALSE(indika->isEnabled());
    PrepareRun(core::Act::Measure, QStringLiteral("0,5"), 10, QStringLiteral("pH"));
    EXPECT_TRUE(indika->isVisibleTo(&window()));
    EXPECT_TRUE(indika->isEnabled());
}

TEST_F(FirstDayTest, StatusFieldsShowTheCurrentState) {
    MeasureToEnd(6);
    EXPECT_EQ(Count(), QStringLiteral("N: 6"));
    dialog.Answer(core::ResultOK);  // the unsaved points may go
    PrepareRun(core::Act::Measure, QStringLiteral("0,05"), 4);
    EXPECT_EQ(Count(), QStringLiteral("N: 0"));  // over the empty graph of the prepared run
    RunPrepared();
    DeleteAll();

    PrepareRun(core::Act::Measure, QStringLiteral("0,05"), 4);
    HintEnds();
    EXPECT_NE(Message(), QStringLiteral("Ingen data"));
    RunPrepared();
    DeleteAll();

    WhenUp<expr::ui::ModelFunctionDialog>([](auto& d) { d.reject(); });
    Action(core::Act::Mathematics)->trigger();
    EXPECT_NE(Message(), QStringLiteral("Ingen data"));
    HintEnds();
    EXPECT_NE(Message(), QStringLiteral("Ingen data"));
}

TEST_F(FirstDayTest, TheTitrationModelClosesWhenAnotherFaceTakesOver) {
    const auto modelWindow = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QStringLiteral("Fphmenu") && w->isVisible())
                return w;
        }
        return static_cast<QWidget*>(nullptr);
    };
    Action(core::Act::TitrationCurves)->trigger();
    ASSERT_EQ(state.Shell.PanelMode, core::ModeTitration);
    ASSERT_NE(modelWindow(), nullptr);
    // A change in the model window recomputes graph 1: after "Matematik" it must not be there
    // to overwrite what the pupil does next.
    WhenUp<expr::ui::ModelFunctionDialog>([](auto& d) { d.reject(); });
    Action(core::Act::Mathematics)->trigger();
    QApplication::processEvents();
    EXPECT_NE(state.Shell.PanelMode, core::ModeTitration);
    EXPECT_EQ(modelWindow(), nullptr);
}

}  // namespace
}  // namespace velora::test
