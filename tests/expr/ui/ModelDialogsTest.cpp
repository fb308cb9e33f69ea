// The model dialog and the fit window on screen: the caret goes where the evaluator found the
// error, a parameter's controls follow "ak" in the formula, the "Fit" command's tick follows the
// fit window, and the window never reads its rounded display back.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <vector>

#include "core/ModeTable.h"
#include "core/ui/ActionSet.h"
#include "core/ui/GraphImage.h"
#include "core/ui/MainWindow.h"
#include "core/ui/StatusPanels.h"
#include "expr/FitRun.h"
#include "expr/FitSearch.h"
#include "expr/ModelFunction.h"
#include "expr/ModelSlots.h"
#include "expr/ui/FitWindow.h"
#include "expr/ui/ModelFunctionDialog.h"
#include "expr/ui/ModelFunctionWiring.h"
#include "support/StateFixture.h"

namespace velora::expr::ui {
namespace {

// Ten points with y = t^2 for t = 0..9 are in the state before each test, so a1*t^2 fits with a1 =
// 1.
class ModelDialogs : public test::StateFixture {
  protected:
    ModelDialogs() {
        std::vector<double> x, y;
        for (int t = 0; t <= 9; ++t) {
            x.push_back(t);
            y.push_back(t * t);
        }
        PutGraphPoints(state, x, y);
    }
};

// Each failed OK keeps the dialog open and puts focus and caret where the evaluator stopped. Each
// failure adds one message to the recorded dialog texts.
TEST_F(ModelDialogs, TheCaretGoesToTheError) {
    ModelFunctionDialog form(state);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Rediger funktion og konstanter"));
    form.show();
    QApplication::setActiveWindow(&form);

    // "2*(3" ends before its ")", so the caret lands at 4, the end of the text.
    form.ParameterBox(2)->setText(QStringLiteral("2*(3"));
    form.OkButton()->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form.ParameterBox(2));
    EXPECT_EQ(form.ParameterBox(2)->cursorPosition(), 4);

    form.ParameterBox(2)->setText(QStringLiteral("3"));
    // The unknown symbol x ends at position 7. The message names the first point (n: 1, t=0),
    // where the formula was evaluated. The earlier parenthesis error is still first in the list.
    form.FormulaBox()->setText(QStringLiteral("a1*t+ x"));
    form.OkButton()->click();
    EXPECT_EQ(QApplication::focusWidget(), form.FormulaBox());
    EXPECT_EQ(form.FormulaBox()->cursorPosition(), 7);
    EXPECT_EQ(dialog.Texts(), (QStringList{QStringLiteral("fejl: ) forventet"),
                                           QStringLiteral("n: 1, t=0, fejl: ukendt symbol")}));

    // a2 is 3 from box 2, so ModelF[10] is 3*9 = 27. Index 10 is the tenth point, t = 9, so ModelF
    // counts from 1.
    form.FormulaBox()->setText(QStringLiteral("a2*t"));
    form.OkButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(state.Store.ModelF[10], 27.0);
}

// In point mode the dialog shows the smooth choice with button 0 checked and has no range boxes.
// The mathematics mode has a count box instead, whose status tip gives its allowed range.
TEST_F(ModelDialogs, TheDialogShowsTheBoxesOfTheDataKind) {
    ModelFunctionDialog points(state);
    EXPECT_NE(points.SmoothButton(0), nullptr);
    EXPECT_TRUE(points.SmoothButton(0)->isChecked());
    EXPECT_EQ(points.MinBox(), nullptr);
    EXPECT_EQ(points.findChild<QLabel*>(QStringLiteral("EksLabel"))->text(),
              QStringLiteral("eks: 0.5*a1*t^2+a2*t"));

    core::EnterMathematicsFace(state);
    ModelFunctionDialog mathematics(state);
    EXPECT_EQ(mathematics.SmoothButton(0), nullptr);
    ASSERT_NE(mathematics.CountBox(), nullptr);
    EXPECT_EQ(mathematics.CountBox()->statusTip(), QStringLiteral("[1;4396]"));
}

// The formula names a1 and A3, and the upper-case A still counts as a3, so boxes 1 and 3 are
// enabled and 2 and 4 are not.
TEST_F(ModelDialogs, AParameterIsUsableOnlyWhenTheFormulaNamesIt) {
    state.Model.ModelFormula = QStringLiteral("a1*t+A3");
    FitWindow fit(state, {}, {});
    for (int k = 1; k <= 4; ++k) {
        const bool on = k == 1 || k == 3;
        EXPECT_EQ(fit.ParameterBox(k)->isEnabled(), on) << k;
        EXPECT_EQ(fit.SpinUp(k)->isEnabled(), on) << k;
        EXPECT_EQ(fit.SpinDown(k)->isEnabled(), on) << k;
        EXPECT_EQ(fit.StepBox(k)->isEnabled(), on) << k;
    }
    // The step column starts hidden and only the Steps button shows it.
    EXPECT_TRUE(fit.StepBox(1)->isHidden());
    fit.StepsButton()->click();
    EXPECT_FALSE(fit.StepBox(1)->isHidden());
    EXPECT_FALSE(fit.StepsLabel()->isHidden());
    // In point mode the Clear Graph button is hidden.
    EXPECT_TRUE(fit.ClearGraphButton()->isHidden());  // only in the mathematics mode
}

TEST_F(ModelDialogs, TheFitWindowStaysOnTheScreenWhenItGrows) {
    state.Model.ModelFormula = QStringLiteral("a1*t^2");
    FitWindow fit(state, {}, {});
    fit.show();
    // Pending show and layout events must run before the frame geometry is read.
    QApplication::processEvents();
    const QRect area = fit.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(fit.frameGeometry())) << fit.frameGeometry().right();
    const int width = fit.width();
    fit.StepsButton()->click();
    QApplication::processEvents();
    EXPECT_GT(fit.width(), width);  // the step column is really shown
    EXPECT_TRUE(area.contains(fit.frameGeometry())) << fit.frameGeometry().right();
}

// Only an edited box is read back: 5.5e-4 shown as "0,0006" stays 5.5e-4.
TEST_F(ModelDialogs, TheFitWindowKeepsFullPrecision) {
    state.Model.ModelFormula = QStringLiteral("a1*t^2+a2");
    state.Model.ModelParams[1].Value = 5.5e-4;
    state.Model.ModelParams[2].Value = -6.2e-6;
    // a3 is not in the formula but its box still shows it, in exponent form.
    state.Model.ModelParams[3].Value = -1e200;  // a huge value in a short text
    FitWindow fit(state, {}, {});
    fit.show();
    // The boxes show four decimals with a comma: 5.5e-4 gives "0,0006" and -6.2e-6 gives "0,0000".
    EXPECT_EQ(fit.ParameterBox(1)->text(), QStringLiteral("0,0006"));
    EXPECT_EQ(fit.ParameterBox(2)->text(), QStringLiteral("0,0000"));
    EXPECT_EQ(fit.ParameterBox(3)->text(), QStringLiteral("-1,0000E+200"));
    // editingFinished without the modified flag does not parse the box, so the value keeps full
    // precision.
    Q_EMIT fit.ParameterBox(1)->editingFinished();
    EXPECT_EQ(state.Model.ModelParams[1].Value, 5.5e-4);

    // With the modified flag set the box is parsed with the comma as decimal sign, so "0,25"
    // becomes 0.25.
    fit.ParameterBox(2)->setText(QStringLiteral("0,25"));
    fit.ParameterBox(2)->setModified(true);
    Q_EMIT fit.ParameterBox(2)->editingFinished();
    EXPECT_EQ(state.Model.ModelParams[2].Value, 0.25);
    // A text that does not parse puts the box back to its value's display, "0,2500", and the value
    // stays 0.25.
    fit.ParameterBox(2)->setText(QStringLiteral("abc"));
    fit.ParameterBox(2)->setModified(true);
    Q_EMIT fit.ParameterBox(2)->editingFinished();
    EXPECT_EQ(fit.ParameterBox(2)->text(), QStringLiteral("0,2500"));

    // Closing writes each parameter's Text from its full value with a point: 5.5e-4 as "0.00055",
    // not the shown "0,0006".
    fit.close();
    EXPECT_EQ(state.Model.ModelParams[1].Text, QStringLiteral("0.00055"));
    EXPECT_EQ(state.Model.ModelParams[2].Text, QStringLiteral("0.25"));
}

// After a fit the dialog shows the fit window's texts; a box left as shown keeps the full value.
TEST_F(ModelDialogs, FittedParametersShowAsTheFitWindowShowsThem) {
    // After CloseFit the dialog shows the fit window's four-decimal texts for the named
    // parameters. Box 4, not in the formula, shows "0".
    state.Model.ModelFormula = QStringLiteral("a1*t^2+a2+a3");
    state.Model.ModelParams[1].Value = 4.999609375;
    state.Model.ModelParams[2].Value = 1.5702148437499999;
    state.Model.ModelParams[3].Value = 0.29998046875;
    CloseFit(state);
    ModelFunctionDialog form(state);
    EXPECT_EQ(form.ParameterBox(1)->text(), QStringLiteral("4,9996"));
    EXPECT_EQ(form.ParameterBox(2)->text(), QStringLiteral("1,5702"));
    EXPECT_EQ(form.ParameterBox(3)->text(), QStringLiteral("0,3000"));
    EXPECT_EQ(form.ParameterBox(4)->text(), QStringLiteral("0"));
    form.ParameterBox(3)->setText(QStringLiteral("0,25"));
    // Only box 3 was edited. a1 and a2 keep their unrounded values, and a3 takes 0.25 with its
    // typed text "0,25" kept as is.
    form.OkButton()->click();
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(state.Model.ModelParams[1].Value, 4.999609375);
    EXPECT_EQ(state.Model.ModelParams[2].Value, 1.5702148437499999);
    EXPECT_EQ(state.Model.ModelParams[3].Value, 0.25);
    EXPECT_EQ(state.Model.ModelParams[3].Text, QStringLiteral("0,25"));
}

// Uses the real main window and its model wiring, so actions go through the same slots as in the
// program.
class ModelWiring : public ModelDialogs {
  protected:
    ModelWiring() : form(state), wiring(state, form) {
        state.AnalysisHooks().ResetModelFunction.Clear();  // the recording's, for the real one
        // Both slot sets are filled before any action is triggered in a test.
        FillModelSlots(state);
        wiring.FillSlots();
    }
    QAction* Action(core::Act a) { return form.Actions().Get(a); }
    core::ui::MainWindow form;
    ModelFunctionWiring wiring;
};

TEST_F(ModelWiring, TheFitTickFollowsTheWindow) {
    state.Model.ModelFormula = QStringLiteral("a1*t^2");
    state.Model.ModelParams[1].Value = 0.5;
    // Step 1 is already set, so opening the fit window must keep 0.1 for it.
    state.Model.ModelSteps[4] = 0.0;
    state.Model.ModelSteps[1] = 0.1;
    ASSERT_TRUE(Action(core::Act::Fit)->isEnabled());
    Action(core::Act::Fit)->trigger();
    ASSERT_NE(wiring.CurrentFitWindow(), nullptr);
    EXPECT_TRUE(wiring.CurrentFitWindow()->isVisible());
    EXPECT_EQ(wiring.CurrentFitWindow()->windowTitle(), QStringLiteral("Fit funktion"));
    EXPECT_TRUE(Action(core::Act::Fit)->isChecked());
    EXPECT_DOUBLE_EQ(state.Model.ModelSteps[1], 0.1);  // a step that is set is kept

    Action(core::Act::Fit)->trigger();  // a second press keeps the one window
    EXPECT_TRUE(Action(core::Act::Fit)->isChecked());

    // Auto on the t^2 data moves a1 to about 1. The status field and box 1 then show the same
    // texts FitErrorText and FitBoxText give for the new state.
    wiring.CurrentFitWindow()->AutoButton()->click();
    EXPECT_NEAR(state.Model.ModelParams[1].Value, 1.0, 1e-3);
    EXPECT_EQ(form.Status()->WavelengthField()->text(), FitErrorText(state, ErrorSum(state)));
    EXPECT_EQ(wiring.CurrentFitWindow()->ParameterBox(1)->text(),
              FitBoxText(state, state.Model.ModelParams[1].Value));

    // Closing unchecks Fit at once. CurrentFitWindow turns null only after pending events run, so
    // the window is released through the event loop.
    wiring.CurrentFitWindow()->close();
    EXPECT_FALSE(Action(core::Act::Fit)->isChecked());
    QApplication::processEvents();
    EXPECT_EQ(wiring.CurrentFitWindow(), nullptr);

    // Clearing the store closes the window and puts the model back to "t".
    Action(core::Act::Fit)->trigger();
    state.AnalysisHooks().ResetModelFunction();
    EXPECT_FALSE(Action(core::Act::Fit)->isChecked());
    EXPECT_EQ(state.Model.ModelFormula, QStringLiteral("t"));
}

TEST_F(ModelWiring, TheMathematicsFaceDrawsTheFunction) {
    // trigger does not return until the modal dialog closes, so a zero timer fires inside the
    // dialog's loop and finds it as the active modal widget.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<ModelFunctionDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->FormulaBox()->setText(QStringLiteral("t^2"));
        d->MinBox()->setText(QStringLiteral("0"));
        d->MaxBox()->setText(QStringLiteral("10"));
        d->CountBox()->setText(QStringLiteral("11"));
        d->OkButton()->click();
    });
    Action(core::Act::Mathematics)->trigger();
    const auto& s = state.Store;
    EXPECT_EQ(s.MathMode, 1);
    // Eleven points from 0 to 10 are one apart, so the eleventh, t = 10, holds 10^2 = 100; the
    // title shows the formula.
    EXPECT_EQ(s.PointCount, 11u);
    EXPECT_EQ(s.YData[1][11], 100.0);
    EXPECT_EQ(form.Image()->TitleLabel()->text(), QStringLiteral("t^2"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ModelWiring, PointsGetTheCurveOrLoseIt) {
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<ModelFunctionDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->FormulaBox()->setText(QStringLiteral("t^2"));
        // Smooth button 1 turns on the curve, which is then drawn on a grid of 100 points.
        d->SmoothButton(1)->setChecked(true);
        d->OkButton()->click();
    });
    Action(core::Act::ModelFunction)->trigger();
    EXPECT_EQ(state.Graphics.ModelShown, 1);
    EXPECT_EQ(state.Store.ModelGridCount, 100);

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<ModelFunctionDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // The delete button is visible once a model is shown. Clicking it removes the curve, so
        // ModelShown goes back to 0.
        ASSERT_TRUE(d->DeleteButton()->isVisibleTo(d));
        d->DeleteButton()->click();
    });
    Action(core::Act::ModelFunction)->trigger();
    EXPECT_EQ(state.Graphics.ModelShown, 0);
}

}  // namespace
}  // namespace velora::expr::ui
