// The parameter dialog's focus on a refused field, and a whole simulated run in the main window
// on the real TickTimer with the steady clock: "M&ål  ( t,f(t) ) ...", "Mål", the points arriving,
// the table rows and the analysis face at the end.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <functional>

#include "acquisition/ui/MeasureParameterDialog.h"
#include "acquisition/ui/MeasureWiring.h"
#include "acquisition/ui/NewTimeDialog.h"
#include "app/ui/WindowProgram.h"
#include "core/MeasurementCycle.h"
#include "core/ui/ActionSet.h"
#include "core/ui/MainWindow.h"
#include "graph/GraphView.h"
#include "graph/ui/GraphWiring.h"
#include "platform/SteadyClock.h"
#include "support/StateFixture.h"
#include "table/ui/InstallTableWindow.h"

namespace velora::acquisition::ui {
namespace {

// Runs the event loop until done() holds or ms have passed.
bool WaitFor(const std::function<bool()>& done, int ms) {
    // With WaitForMoreEvents, processEvents waits up to 20 ms for events, so the loop sleeps
    // instead of spinning. The final call to done() counts a condition met exactly at the
    // deadline.
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return done();
}

class MeasureDialogTest : public test::StateFixture {
  protected:
    // Simulation is on, so the dialogs need no serial instrument.
    MeasureDialogTest() { state.Shell.SimulationOn = 1; }
};

TEST_F(MeasureDialogTest, RefusedFieldsKeepTheDialogOpenWithTheFocus) {
    std::vector<Sensor> sensors;
    MeasureParameterDialog form(state, sensors);
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Indstilling til måling af (t,f(t))"));
    EXPECT_EQ(form.Pages()->tabText(0), QStringLiteral("Måleparametre:"));
    EXPECT_EQ(form.Pages()->tabText(1), QStringLiteral("Sonder, akser:"));
    EXPECT_EQ(form.Pages()->tabText(2), QStringLiteral("Trigning:"));
    EXPECT_EQ(form.MaxCountEdit()->maximum(), 4396);

    // Tick arithmetic: NewTimeDialog turns 2 s into 40 ticks and the run below turns 0,1 s into 2
    // ticks, both 20 ticks per second, so 0,01 s is less than one tick.
    form.TimeEdit()->setText(QStringLiteral("0,01"));  // below one timer tick
    form.OkButton()->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(QApplication::focusWidget(), form.TimeEdit());

    form.TimeEdit()->setText(QStringLiteral("0,5"));
    form.Pages()->setCurrentIndex(2);
    form.TriggerButton(2)->setChecked(true);
    form.TriggerLevelEdit()->setText(QStringLiteral("fem"));
    form.Pages()->setCurrentIndex(0);  // leaving the page reads the level back
    // Leaving the trigger page with an unreadable level reverts the page change to index 2 and
    // puts the focus on the level field.
    EXPECT_EQ(form.Pages()->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), form.TriggerLevelEdit());
    form.TriggerLevelEdit()->setText(QStringLiteral("5"));

    form.Pages()->setCurrentIndex(1);
    form.YFactorEdit()->setText(QStringLiteral("x"));
    // A field refused on OK brings its page to the front, here page 1, along with the focus.
    form.OkButton()->click();
    EXPECT_EQ(form.Pages()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form.YFactorEdit());
    form.YFactorEdit()->setText(QStringLiteral("2"));
    form.OkButton()->click();
    // Only an accepted OK writes the trigger kind, level, Y factor and interval into state.Run.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(state.Run.TriggerKind, 2);
    EXPECT_EQ(state.Run.TriggerLevel, 5.0);
    EXPECT_EQ(state.Run.YFactor, 2.0);
    EXPECT_EQ(state.Run.Interval, 0.5);
}

TEST_F(MeasureDialogTest, ReturnEachDisablesContinuousSaving) {
    // The form is never shown, so isHidden tests an explicit hide, since isVisible would be false
    // for every widget here.
    MeasureParameterDialog form(state, {});
    EXPECT_TRUE(form.SaveContinuouslyBox()->isEnabled());
    form.ReturnEachBox()->setChecked(true);
    EXPECT_FALSE(form.SaveContinuouslyBox()->isEnabled());
    EXPECT_FALSE(form.SaveContinuouslyBox()->isChecked());
    EXPECT_TRUE(form.RestartBox()->isHidden());
}

TEST_F(MeasureDialogTest, NewTimeStaysOpenUntilTheTextIsAnInterval) {
    state.Run.Interval = 0.5;
    NewTimeDialog form(state);
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Indtast ny tid"));
    // The field opens on the current interval with the comma separator.
    EXPECT_EQ(form.Edit()->text(), QStringLiteral("0,5"));
    form.Edit()->setText(QStringLiteral("hurtigt"));
    form.OkButton()->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(QApplication::focusWidget(), form.Edit());
    form.Edit()->setText(QStringLiteral("2"));
    form.OkButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // An accepted time is not applied at once: it is left pending as a tick count, 2 s giving 40
    // ticks.
    EXPECT_TRUE(state.Run.NewIntervalPending);
    EXPECT_EQ(state.Run.NewIntervalTicks, 40);
}

// Runs the whole program on the real steady clock and tick timer, so the timings below are only
// loosely bounded.
TEST(MeasureRunTest, SimulatedRunOnTheRealTimerEndsOnTheAnalysisFace) {
    platform::SteadyClock clock;
    test::ScriptedMessageDialog dialog;
    core::AppState state;
    state.InstallClock(clock);
    app::ui::WindowProgram program(state);
    state.InstallDialog(dialog);
    core::ui::MainWindow& window = program.Window();

    window.Actions().Get(core::Act::SimulationToggle)->trigger();
    ASSERT_EQ(state.Shell.SimulationOn, 1);
    // The parameter dialog is modal: fill it in and press OK once it is up.
    QTimer::singleShot(0, [] {
        // The zero-delay timer fires inside the modal dialog's own event loop, which is why the
        // dialog can be found as the active modal widget.
        auto* form = qobject_cast<MeasureParameterDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->TimeEdit()->setText(QStringLiteral("0,1"));
        form->MaxCountEdit()->setValue(6);
        form->OkButton()->click();
    });
    window.Actions().Get(core::Act::Measure)->trigger();
    // Mode 3 is the one a run starts from, and mode 2 is the one the program ends on.
    ASSERT_EQ(state.Shell.PanelMode, 3);
    EXPECT_EQ(state.Run.IntervalTicks, 2);
    EXPECT_TRUE(window.Actions().Get(core::Act::StartRun)->isEnabled());

    window.Actions().Get(core::Act::StartRun)->trigger();
    EXPECT_TRUE(window.TickTimer()->isActive());
    EXPECT_TRUE(window.Actions().Get(core::Act::StopRun)->isEnabled());
    // Six points 0,1 s apart finish well within the 10 s allowed.
    EXPECT_TRUE(WaitFor([&state] { return state.Shell.PanelMode == 2; }, 10000));

    EXPECT_FALSE(window.TickTimer()->isActive());
    ASSERT_EQ(state.Store.PointCount, 6u);
    for (std::uint32_t k = 1; k <= 6; ++k) {
        // The store counts points from 1, and the simulation's reading for point k is k - 1.
        EXPECT_EQ(state.Store.YData[1][k], static_cast<double>(k - 1)) << k;
        // A request never goes out before its due time; how late it may come depends on the
        // machine, so only a generous bound is checked here (the cycle's own tests pin it).
        EXPECT_GE(state.Store.XData[k], 0.1 * (k - 1) - 1e-9) << k;
        EXPECT_LT(state.Store.XData[k], 0.1 * (k - 1) + 1.0) << k;
        // The table's column 2 holds the same readings, row k for point k.
        EXPECT_EQ(state.TableData.ColumnValues[2][static_cast<int>(k)], k - 1.0) << k;
    }
    EXPECT_EQ(state.TableData.DataRows(), 6);
    EXPECT_EQ(state.TableData.Cells[1][1], QStringLiteral("t/s"));
    EXPECT_FALSE(window.ModePanel(0)->isHidden());
    // No message dialog was raised during the whole run.
    EXPECT_TRUE(dialog.Texts().isEmpty());
}

}  // namespace
}  // namespace velora::acquisition::ui
