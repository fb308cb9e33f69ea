// Texts of the window as a user meets them: the parameter dialog's title, the choices of
// "Diff - ln", the question when the program closes.

#include <gtest/gtest.h>

#include <QRadioButton>

#include "acquisition/ui/MeasureParameterDialog.h"
#include "app/ui/ProgramFixture.h"
#include "graph/ui/DiffLnDialog.h"

namespace velora::test {
namespace {

using WindowTexts = ProgramFixture;

TEST_F(WindowTexts, DialogsAndTheClosingQuestionReadRight) {
    QString title;
    Action(core::Act::SimulationToggle)->trigger();
    WhenUp<acquisition::ui::MeasureParameterDialog>([&title](auto& d) {
        title = d.windowTitle();
        d.reject();
    });
    Action(core::Act::Measure)->trigger();
    EXPECT_EQ(title, QStringLiteral("Indstilling til måling af (t,f(t))"));

    MeasureToEnd(5);
    QStringList choices;
    WhenUp<graph::ui::DiffLnDialog>([&choices](auto& d) {
        choices << d.Function()->text() << d.Derivative()->text();
        d.reject();
    });
    Action(core::Act::DiffLn)->trigger();
    EXPECT_EQ(choices, (QStringList{QStringLiteral("1: f(x)"), QStringLiteral("2: f'(x)")}));

    dialog.Answer(core::ResultNo);
    window().close();
    ASSERT_FALSE(dialog.Texts().isEmpty());
    EXPECT_TRUE(dialog.Texts().back().startsWith(QStringLiteral("Afslut Velora?")));
    EXPECT_TRUE(window().isVisible());
}

}  // namespace
}  // namespace velora::test
