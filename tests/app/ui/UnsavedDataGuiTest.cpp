// The points of a run are not thrown away or written over a file without a word: a new run, a
// counting simulation and another file ask first while they are unsaved, F2 after a run measures
// again through the same question, a run has no file until it is saved under a name, and a
// saved fit is read back with its own numbers.

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "acquisition/ui/ApparatusChoiceDialog.h"
#include "app/ui/ProgramFixture.h"
#include "core/StoreOperations.h"
#include "expr/ui/FitWindow.h"
#include "support/JpegWriter.h"
#include "support/TempFiles.h"

namespace velora::test {
namespace {

using core::Act;

const QString kQuestion = QStringLiteral("Ønskes alle data slettet?");

class UnsavedDataTest : public ProgramFixture {
  protected:
    static void AcceptParametersWhenUp() {
        WhenUp<acquisition::ui::MeasureParameterDialog>([](auto& d) { d.OkButton()->click(); });
    }
    int Asked() const { return static_cast<int>(dialog.Texts().count(kQuestion)); }
    // Without running the event loop, which would answer a dialog before it is up.
    void PressF2() {
        QApplication::setActiveWindow(&window());
        if (QApplication::activeWindow() == &window())
            QTest::keyClick(&window(), Qt::Key_F2);
        else
            Action(Act::StartRun)->trigger();  // no active window on this platform
    }

    QTemporaryDir dir;
};

// y = 5 exp(-0.3 t) at t = 0..9 with the model a1*exp(-a2*t) started at a1 = 5, a2 = 0,2.
QByteArray DecayFile() {
    QByteArray file = "VELORA\tSkolen\tHenfald\t1\r\n\t0\t2\t0\t2\r\nt/s\tHøjde/m\r\n";
    file.replace("Højde", "H\xF8jde");
    for (int t = 0; t <= 9; ++t) {
        file += QByteArray::number(t) + '\t' +
                QByteArray::number(5.0 * std::exp(-0.3 * t), 'g', 17) + "\r\n";
    }
    file += "\"f(t)=a1*exp(-a2*t)\r\n\"a1=5\r\n\"a2=0,2\r\n\"a3=0\r\n\"a4=0\r\n";
    return file;
}

// Each command that would start over the points of a finished run asks first: Cancel keeps
// them and opens nothing, OK goes on to the parameters.
TEST_F(UnsavedDataTest, ANewRunOverUnsavedPointsAsksFirst) {
    struct Case {
        const char* Title;
        std::function<void()> Command;
        bool Rolling;
    };
    const Case cases[] = {
        {"Mål (t,f(t))", [this] { Action(Act::Measure)->trigger(); }, false},
        {"Vis (t,f(t))", [this] { Action(Act::ViewContinuous)->trigger(); }, true},
        {"F2 after the run", [this] { PressF2(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        if (core::HoldsUnsavedData(state))
            dialog.Answer(core::ResultOK);  // the points of the case before go
        MeasureToEnd(12);
        ASSERT_EQ(state.Store.PointCount, 12u);
        ASSERT_EQ(state.Shell.PanelMode, core::ModeAnalysis);

        const int before = Asked();
        dialog.Answer(core::ResultCancel);
        RejectAnyDialogLater();
        c.Command();
        WaitFor([] { return false; }, 100);  // a dialog that came up is closed
        EXPECT_EQ(Asked(), before + 1);
        EXPECT_EQ(state.Store.PointCount, 12u);
        EXPECT_EQ(state.Shell.PanelMode, core::ModeAnalysis);

        dialog.Answer(core::ResultOK);
        AcceptParametersWhenUp();
        c.Command();
        EXPECT_EQ(Asked(), before + 2);
        EXPECT_EQ(state.Shell.PanelMode, core::ModeMeasuring);
        EXPECT_EQ(state.Store.PointCount, 0u);
        EXPECT_EQ(state.Shell.RunMode, c.Rolling ? core::RunModeContinuous : core::RunModeTimed);
        // F2 on the measuring face starts the prepared run.
        PressF2();
        EXPECT_TRUE(state.Run.TimerEnabled);
        Action(Act::StopRun)->trigger();
        ASSERT_FALSE(state.Run.TimerEnabled);
    }
    EXPECT_TRUE(dialog.AllAnswersUsed());
}

// Saved points, or a file just opened, go without a question.
TEST_F(UnsavedDataTest, SavedPointsAreReplacedWithoutAQuestion) {
    MeasureToEnd(6);
    fileDialogs.Answer(dir.filePath(QStringLiteral("gemt.DAT")));
    Action(Act::SaveDataAs)->trigger();
    ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("gemt.DAT"))));
    AcceptParametersWhenUp();
    Action(Act::Measure)->trigger();
    EXPECT_EQ(state.Shell.PanelMode, core::ModeMeasuring);
    EXPECT_EQ(Asked(), 0);
}

// The counting simulations and "Hent Opgave" (a graph file or a picture) ask the same question;
// Cancel leaves the run's points, and the picture is not loaded.
TEST_F(UnsavedDataTest, SimulationsAndOpeningAFileAskTheSameQuestion) {
    const QString graphFile = WriteTestFile(dir, QStringLiteral("henfald.DAT"), DecayFile());
    const QString picture = WriteTestFile(dir, QStringLiteral("lampe.JPG"),
                                          EncodeJpeg(QImage(64, 48, QImage::Format_RGB32)));
    struct Case {
        const char* Title;
        std::function<void()> Command;
    };
    const Case cases[] = {
        {"Poisson", [this] { Action(Act::Poisson)->trigger(); }},
        {"Halveringstid", [this] { Action(Act::HalfLife)->trigger(); }},
        {"Hent Opgave, graph file",
         [this, graphFile] {
             fileDialogs.Answer(graphFile);
             Action(Act::OpenTask)->trigger();
         }},
        {"Hent Opgave, picture",
         [this, picture] {
             fileDialogs.Answer(picture);
             Action(Act::OpenTask)->trigger();
         }},
    };
    MeasureToEnd(8);
    const double firstY = state.Store.YData[1][1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        const int before = Asked();
        dialog.Answer(core::ResultCancel);
        RejectAnyDialogLater();
        c.Command();
        WaitFor([] { return false; }, 100);  // a dialog that came up is closed
        EXPECT_EQ(Asked(), before + 1);
        EXPECT_EQ(state.Store.PointCount, 8u);
        EXPECT_EQ(state.Store.YData[1][1], firstY);
        EXPECT_EQ(state.Shell.PanelMode, core::ModeAnalysis);
        EXPECT_EQ(state.Shell.PictureShown, 0);
    }
    // With OK the file comes in.
    dialog.Answer(core::ResultOK);
    fileDialogs.Answer(graphFile);
    Action(Act::OpenTask)->trigger();
    EXPECT_EQ(state.Store.PointCount, 10u);
    EXPECT_TRUE(dialog.AllAnswersUsed());
}

// Connecting an instrument in "Vælg et apparat" empties the store, and OK gives the points up for
// good: unsaved ones only after the question. Cancel brings them back with the old instrument.
TEST_F(UnsavedDataTest, ChoosingAnInstrumentOverUnsavedPointsAsksFirst) {
    MeasureToEnd(8);
    const double firstY = state.Store.YData[1][1];
    const int before = state.Shell.ApparatusNumber;
    const auto chooseKeithley = [this] {
        WhenUp<acquisition::ui::ApparatusChoiceDialog>([](auto& d) {
            QListWidget* list = d.List();
            for (int i = 0; i < list->count(); ++i) {
                if (list->item(i)->text().endsWith(QStringLiteral("Keithley 2000 multimeter")))
                    list->setCurrentRow(i);
            }
            QTest::mouseClick(d.ConnectButton(), Qt::LeftButton);
            QTest::mouseClick(d.OkButton(), Qt::LeftButton);
        });
        Action(Act::ChooseApparatus)->trigger();
    };
    dialog.Answer(core::ResultCancel);
    chooseKeithley();
    EXPECT_EQ(Asked(), 1);
    EXPECT_EQ(state.Store.PointCount, 8u);
    EXPECT_EQ(state.Store.YData[1][1], firstY);
    EXPECT_TRUE(core::HoldsUnsavedData(state));
    EXPECT_EQ(state.Shell.ApparatusNumber, before);

    dialog.Answer(core::ResultOK);
    chooseKeithley();
    EXPECT_EQ(Asked(), 2);
    EXPECT_EQ(state.Store.PointCount, 0u);
    EXPECT_EQ(state.Shell.ApparatusNumber, 33);
    EXPECT_TRUE(dialog.AllAnswersUsed());
}

// Closing the window while a run takes points warns that they are not saved, as it does after
// the run; "Nej" keeps the window and the run.
TEST_F(UnsavedDataTest, ClosingDuringARunSaysItsPointsAreNotSaved) {
    PrepareRun(Act::Measure, QStringLiteral("0,05"), 4000);
    Action(Act::StartRun)->trigger();
    ASSERT_TRUE(WaitFor([this] { return state.Store.PointCount >= 3; }));
    dialog.Answer(core::ResultNo);
    window().close();
    ASSERT_FALSE(dialog.Texts().isEmpty());
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("Afslut Velora?\r\nuden at gemme opgave?"));
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(state.Run.TimerEnabled);
    Action(Act::StopRun)->trigger();
}

// A run over an opened file: the caption no longer names the file, "Gem data" (Ctrl+S) asks for
// a name and the file keeps its own points.
TEST_F(UnsavedDataTest, ARunHasNoFileUntilItIsSavedUnderAName) {
    const QByteArray original = DecayFile();
    const QString opened = WriteTestFile(dir, QStringLiteral("sving3.DAT"), original);
    fileDialogs.Answer(opened);
    Action(Act::OpenTask)->trigger();
    ASSERT_EQ(state.Store.PointCount, 10u);
    EXPECT_TRUE(window().windowTitle().contains(QStringLiteral("sving3.DAT")));

    MeasureToEnd(40);
    ASSERT_EQ(state.Store.PointCount, 40u);
    EXPECT_FALSE(window().windowTitle().contains(QStringLiteral("sving3.DAT")));
    EXPECT_TRUE(window().windowTitle().contains(QStringLiteral("ikke gemt")));

    const std::size_t calls = fileDialogs.Calls().size();
    const QString saved = dir.filePath(QStringLiteral("ny.DAT"));
    fileDialogs.Answer(saved);
    if (MadeActive())
        QTest::keySequence(&window(), QKeySequence(QStringLiteral("Ctrl+S")));
    else
        Action(Act::SaveData)->trigger();
    ASSERT_EQ(fileDialogs.Calls().size(), calls + 1);
    EXPECT_TRUE(fileDialogs.Calls().back().Save);
    QFile file(opened);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), original);
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_TRUE(window().windowTitle().contains(QStringLiteral("ny.DAT")));
}

// "Præcis fit", "Gem data som" and the file opened again: the model's parameters are the fitted
// ones, to the last digit.
TEST_F(UnsavedDataTest, ASavedFitIsReadBackWithItsOwnNumbers) {
    fileDialogs.Answer(WriteTestFile(dir, QStringLiteral("henfald.DAT"), DecayFile()));
    Action(Act::OpenTask)->trigger();
    ASSERT_EQ(state.Store.PointCount, 10u);
    ASSERT_EQ(state.Model.ModelParams[2].Value, 0.2);
    Action(Act::Fit)->trigger();
    auto* fit = window().findChild<expr::ui::FitWindow*>();
    ASSERT_NE(fit, nullptr);
    fit->PreciseButton()->click();
    double fitted[4];
    for (int k = 1; k <= 4; ++k)
        fitted[k - 1] = state.Model.ModelParams[k].Value;
    EXPECT_NEAR(fitted[0], 5.0, 1e-6);
    EXPECT_NEAR(fitted[1], 0.3, 1e-6);

    const QString saved = dir.filePath(QStringLiteral("fit.DAT"));
    fileDialogs.Answer(saved);
    Action(Act::SaveDataAs)->trigger();
    fileDialogs.Answer(saved);
    Action(Act::OpenTask)->trigger();
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(state.Model.ModelParams[k].Value, fitted[k - 1]) << "a" << k;
    // A parameter typed with a decimal comma is read as the number it shows.
    fileDialogs.Answer(WriteTestFile(dir, QStringLiteral("start.DAT"), DecayFile()));
    Action(Act::OpenTask)->trigger();
    EXPECT_EQ(state.Model.ModelParams[2].Value, 0.2);
}

}  // namespace
}  // namespace velora::test
