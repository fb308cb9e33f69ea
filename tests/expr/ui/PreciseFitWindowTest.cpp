// "Præcis fit" in the fit window: the button follows "auto", a press fills the boxes, the
// "± u" labels, the memo, the status panel's E and the curve; a "± u" goes when its parameter
// moves.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <vector>

#include "expr/FitRun.h"
#include "expr/FitSearch.h"
#include "expr/ModelFunction.h"
#include "expr/ui/FitWindow.h"
#include "support/StateFixture.h"

namespace velora::expr::ui {
namespace {

class PreciseFitWindow : public test::StateFixture {
  protected:
    PreciseFitWindow() {
        std::vector<double> x, y;
        for (int i = 0; i < 10; ++i) {
            x.push_back(i);
            y.push_back(2.0 * i * i + 3.0 + ((i % 2) != 0 ? 0.5 : -0.5));
        }
        PutGraphPoints(state, x, y);
        state.Model.ModelFormula = QStringLiteral("a1*t^2+a2");
        state.Model.ModelParams[1].Value = 1;
        state.Model.ModelParams[2].Value = 1;
        state.Model.ModelSteps[1] = 0.1;
        state.Model.ModelSteps[2] = 0.1;
    }
};

TEST_F(PreciseFitWindow, APressShowsTheFitAndItsUncertainties) {
    QString panel;
    FitWindow fit(state, {}, [&panel](const QString& e) { panel = e; });
    fit.show();
    EXPECT_EQ(fit.PreciseButton()->isEnabled(), fit.AutoButton()->isEnabled());
    EXPECT_EQ(fit.PreciseButton()->toolTip(),
              QStringLiteral("Mindste kvadraters metode med usikkerheder"));

    fit.PreciseButton()->click();
    const double a1 = state.Model.ModelParams[1].Value;
    const double a2 = state.Model.ModelParams[2].Value;
    EXPECT_NEAR(a1, 2.0, 0.01);
    EXPECT_NEAR(a2, 3.0, 0.3);
    EXPECT_EQ(fit.ParameterBox(1)->text(), FitBoxText(state, a1));
    EXPECT_TRUE(fit.UncertaintyLabel(1)->text().startsWith(QStringLiteral("± 0,0")));
    EXPECT_TRUE(fit.UncertaintyLabel(2)->text().startsWith(QStringLiteral("± 0,")));
    EXPECT_TRUE(fit.UncertaintyLabel(3)->text().isEmpty());
    EXPECT_EQ(memo.Lines().value(0), QStringLiteral("Præcis fit: f(t) = a1*t^2+a2"));
    EXPECT_EQ(memo.Lines().size(), 4);
    EXPECT_EQ(panel, FitErrorText(state, ErrorSum(state)));
    EXPECT_DOUBLE_EQ(state.Store.ModelTrial[4], a1 * 9 + a2);  // point 4 is t = 3

    fit.SpinUp(1)->click();
    EXPECT_TRUE(fit.UncertaintyLabel(1)->text().isEmpty());
    EXPECT_FALSE(fit.UncertaintyLabel(2)->text().isEmpty());
}

// The window stands at the screen's right edge; the uncertainties of an exact fit, written to
// their many decimals, widen it, and it moves left so that they can be read.
TEST_F(PreciseFitWindow, TheUncertaintiesStayOnTheScreen) {
    std::vector<double> x, y;
    for (int i = 0; i < 10; ++i) {
        x.push_back(i);
        y.push_back(2.0 * i * i + 3.0 + 1e-12 * (i % 2));
    }
    PutGraphPoints(state, x, y);
    FitWindow fit(state, {}, {});
    fit.show();
    QApplication::processEvents();
    const QRect area = fit.screen()->availableGeometry();
    const int width = fit.width();
    fit.PreciseButton()->click();
    QApplication::processEvents();
    EXPECT_GT(fit.width(), width);
    EXPECT_TRUE(area.contains(fit.frameGeometry())) << fit.frameGeometry().right();
}

}  // namespace
}  // namespace velora::expr::ui
