// The analysis dialogs on screen: the caret at an error in "Beregning af areal", Cancel of the
// regression dialog changes nothing, and the rules of "Diff - ln".

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include "graph/ui/ColourChoice.h"
#include "graph/ui/DiffLnDialog.h"
#include "graph/ui/IntegralDialog.h"
#include "graph/ui/RegressionDialog.h"
#include "support/StateFixture.h"

namespace velora::graph::ui {
namespace {

// Fixture on StateFixture's shared `state`, `memo` and `hooks`; Points gives the regression and
// Diff-ln dialogs a data set whose size they can size their ranges by.
class AnalysisDialogsTest : public test::StateFixture {
  protected:
    // Fills points 1..n with x = i and column 1 y = 2i in both the data and raw arrays, so n = 3
    // gives (1,2), (2,4), (3,6); index 0 is never written here.
    void Points(int n) {
        auto& s = state.Store;
        for (int i = 1; i <= n; ++i) {
            s.XData[i] = s.XRaw[i] = i;
            s.YData[1][i] = s.YRaw[1][i] = 2.0 * i;
        }
        // Point count and range end both become n, every point is switched on and the plot range
        // is 1..n, which is why the stop box below tops out at exactly 10.
        s.PointCount = s.RangeLast = static_cast<std::uint32_t>(n);
        s.PointOn.Fill(1);
        state.Graphics.PlotFirst = 1;
        state.Graphics.PlotLast = static_cast<std::uint16_t>(n);
    }
};

// In "2*pi+)" the stray bracket sits at index 5 (2, *, p, i, + come before it), so a refused OK
// must keep the dialog open with focus and caret on that character.
TEST_F(AnalysisDialogsTest, IntegralLimitWithAnErrorGetsTheCaretThere) {
    IntegralDialog form(state);
    form.show();
    // focusWidget only reports a widget of the active window, so the form is made active before
    // the focus check.
    QApplication::setActiveWindow(&form);
    form.ToField()->setText(QStringLiteral("2*pi+)"));
    form.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(QApplication::focusWidget(), form.ToField());
    EXPECT_EQ(form.ToField()->cursorPosition(), 5);

    // With the error gone and Simpson chosen, OK accepts and the evaluated limit and the method
    // land in the analysis state.
    form.ToField()->setText(QStringLiteral("2*pi"));
    form.SimpsonButton()->setChecked(true);
    form.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(state.Analysis.IntegralTo, 2.0 * 3.14159265358979323846);
    EXPECT_EQ(state.Analysis.IntegralMethod, core::IntegralSimpsonData);
}

// Changes every setting the regression dialog offers, then cancels; each field compared afterwards
// would show a setting that leaked through.
TEST_F(AnalysisDialogsTest, CancelOfTheRegressionDialogChangesNothing) {
    Points(10);
    const core::AnalysisState before = state.Analysis;
    // RunRegressionDialog blocks in the modal dialog's own loop, so this zero-delay timer, queued
    // before it, reaches the open dialog from inside that loop.
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<RegressionDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->StopBox()->maximum(), 10);  // only the points there are
        form->TypeBox()->setCurrentIndex(2);
        form->StartBox()->setValue(3);
        form->StopBox()->setValue(7);
        form->ChordButton()->setChecked(true);
        form->Colours()->Cell(9)->click();
        form->CopyBox()->setChecked(true);
        form->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
    });
    RunRegressionDialog(state, nullptr);
    const auto& a = state.Analysis;
    EXPECT_EQ(a.RegressionType, before.RegressionType);
    EXPECT_EQ(a.SecantLine, before.SecantLine);
    EXPECT_EQ(a.RegressionColour, before.RegressionColour);
    // Even after Cancel the analysis range is expected to cover all 10 points, with no regression
    // counted, nothing written to the memo and the model formula still "t".
    EXPECT_EQ(a.AnalysisFirst, 1u);
    EXPECT_EQ(a.AnalysisLast, 10u);
    EXPECT_EQ(a.RegressionCount, 0);
    EXPECT_TRUE(memo.Lines().isEmpty());
    EXPECT_EQ(state.Model.ModelFormula, QStringLiteral("t"));
}

// Derivative and the logarithm choices exclude each other: picking a log axis falls back to the
// plain function, and picking Derivative again resets both axis choices to option 0.
TEST_F(AnalysisDialogsTest, DiffLnLogarithmsAndDerivativeExcludeEachOther) {
    Points(7);
    DiffLnDialog form(state);
    // The width box is capped at the 7 points Points made.
    EXPECT_EQ(form.WidthBox()->maximum(), 7);
    form.Derivative()->setChecked(true);
    EXPECT_EQ(form.Transform(), core::TransformDerivative);
    form.FirstAxis(1)->setChecked(true);
    EXPECT_TRUE(form.Function()->isChecked());
    form.SecondAxis(2)->setChecked(true);
    // The transform is an OR of one flag per chosen axis: first-axis option 1 and second-axis
    // option 2 give TransformLnX | TransformLogY.
    EXPECT_EQ(form.Transform(), core::TransformLnX | core::TransformLogY);
    form.Derivative()->setChecked(true);
    EXPECT_TRUE(form.FirstAxis(0)->isChecked());
    EXPECT_TRUE(form.SecondAxis(0)->isChecked());
}

}  // namespace
}  // namespace velora::graph::ui
