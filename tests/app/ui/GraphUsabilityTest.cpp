// The graph window as a teacher meets it with files made elsewhere: the model curve and the fit
// window, drags whose release never came, the axes after a refused logarithm, the memo beside
// the table and the readout keys.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/ui/ProgramFixture.h"
#include "core/IntegerText.h"
#include "core/StoreOperations.h"
#include "core/ui/GraphImage.h"
#include "core/ui/MemoWindow.h"
#include "core/ui/StatusPanels.h"
#include "core/ui/TableWindowHost.h"
#include "expr/ui/FitWindow.h"
#include "expr/ui/ModelFunctionDialog.h"
#include "graph/AxesSettings.h"
#include "graph/PlotScale.h"
#include "graph/Readout.h"
#include "graph/ui/AxesDialog.h"
#include "graph/ui/DiffLnDialog.h"
#include "graph/ui/StyleDialog.h"
#include "graph/ui/TangentDialog.h"
#include "support/ModelCurveColours.h"
#include "table/ui/RangeDialog.h"
#include "table/ui/TableForm.h"

namespace velora::test {
namespace {

class GraphUsabilityTest : public ProgramFixture {
  protected:
    // A graph file of the points (t, f(t)) for t = 0..10 with the frame 0..10 x 0..20, the given
    // extra lines (memo, model) after the rows; opened through "Hent opgave".
    void Open(const QString& name, const std::function<double(int)>& f,
              const QByteArray& after = {}) {
        const QString path = dir.filePath(name);
        QByteArray file =
            "VELORA;Skolen;Linje;1\r\n;0;2;0;2\r\nt/s;s/m\r\n\"##;0;10;0;1;0;20;0;2\r\n";
        for (int t = 0; t <= 10; ++t) {
            file += core::IntegerText(t).toLatin1() + ';' +
                    core::IntegerText(static_cast<int>(f(t))).toLatin1() + "\r\n";
        }
        file += after;
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        fileDialogs.Answer(path);
        Action(core::Act::OpenTask)->trigger();
        ASSERT_EQ(state.Store.PointCount, 11u);
    }
    // "f(t)" with the formula and a1, OK.
    void Model(const QString& formula, const QString& a1) {
        WhenUp<expr::ui::ModelFunctionDialog>([formula, a1](auto& d) {
            d.FormulaBox()->setText(formula);
            d.ParameterBox(1)->setText(a1);
            d.OkButton()->click();
        });
        Action(core::Act::ModelFunction)->trigger();
        ASSERT_EQ(state.Graphics.ModelShown, 1);
    }
    expr::ui::FitWindow* OpenFit() {
        Action(core::Act::Fit)->trigger();
        return window().findChild<expr::ui::FitWindow*>();
    }
    graph::PlotScale Scale() const {
        const auto& f = state.Graphics.Frame;
        return graph::PlotScale::Make(f.xmin, f.xmax, f.ymin, f.ymax, state.Graphics.View);
    }
    int GreenPixels() { return CountModelCurveColours(window().Image()->Picture()).Green; }

    QTemporaryDir dir;
};

// A curve computed for one file does not stay on as a flat line at 0 under the next file's data.
TEST_F(GraphUsabilityTest, AFileWithoutModelShowsNoCurve) {
    Open(QStringLiteral("linje.DAT"), [](int t) { return 2 * t; });
    Model(QStringLiteral("a1*t"), QStringLiteral("2"));
    EXPECT_GT(GreenPixels(), 0);
    Open(QStringLiteral("ret.DAT"), [](int t) { return t; });
    EXPECT_EQ(state.Graphics.ModelShown, 0);
    EXPECT_EQ(GreenPixels(), 0);
}

// A value typed into a parameter's box and accepted with Return redraws the curve at once.
TEST_F(GraphUsabilityTest, ATypedParameterRedrawsTheCurve) {
    Open(QStringLiteral("linje.DAT"), [](int t) { return 2 * t; });
    Model(QStringLiteral("a1*t"), QStringLiteral("1"));
    EXPECT_EQ(state.Store.ModelF[11], 10.0);
    expr::ui::FitWindow* fit = OpenFit();
    ASSERT_NE(fit, nullptr);
    QLineEdit* a1 = fit->ParameterBox(1);
    a1->setFocus();
    a1->selectAll();
    QTest::keyClicks(a1, QStringLiteral("2"));
    QTest::keyClick(a1, Qt::Key_Return);
    EXPECT_EQ(state.Model.ModelParams[1].Value, 2.0);
    EXPECT_EQ(state.Store.ModelF[11], 20.0);
    const graph::PlotScale s = Scale();
    EXPECT_EQ(window().Image()->Picture().pixelColor(s.PixelX(5), s.PixelY(10)),
              QColor(0, 0x80, 0));
    fit->close();
}

// Escape closes the fit window like its close button, and "Fit" comes up again.
TEST_F(GraphUsabilityTest, EscapeClosesTheFitWindowAndReleasesFit) {
    Open(QStringLiteral("linje.DAT"), [](int t) { return 2 * t; });
    Model(QStringLiteral("a1*t"), QStringLiteral("1"));
    auto* button = window().findChild<QAbstractButton*>(QStringLiteral("FitButton"));
    ASSERT_NE(button, nullptr);
    button->click();
    QPointer<expr::ui::FitWindow> fit = window().findChild<expr::ui::FitWindow*>();
    ASSERT_FALSE(fit.isNull());
    EXPECT_TRUE(button->isChecked());
    QTest::keyClick(fit->ParameterBox(1), Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&fit] { return fit.isNull(); }, 2000));
    EXPECT_FALSE(Action(core::Act::Fit)->isChecked());
    EXPECT_FALSE(button->isChecked());
}

// A left press, then the right button while it is held: the pop-up menu takes both releases.
// The pointer then moves with no button held and leaves no rubber band, also after another file.
TEST_F(GraphUsabilityTest, ALostReleaseLeavesNoRectangles) {
    Open(QStringLiteral("linje.DAT"), [](int t) { return 2 * t; });
    const QImage before = window().Image()->Picture();
    Mouse(QEvent::MouseButtonPress, QPoint(100, 80), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, QPoint(150, 120), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonPress, QPoint(150, 120), Qt::RightButton,
          Qt::LeftButton | Qt::RightButton);
    Mouse(QEvent::MouseMove, QPoint(220, 160), Qt::NoButton, Qt::NoButton);
    Mouse(QEvent::MouseMove, QPoint(260, 200), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(state.Tools.DragActive);
    EXPECT_FALSE(state.Marked.RectMarked);
    EXPECT_TRUE(window().Image()->Picture() == before);
    Open(QStringLiteral("ret.DAT"), [](int t) { return t; });
    const QImage other = window().Image()->Picture();
    Mouse(QEvent::MouseMove, QPoint(300, 220), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(window().Image()->Picture() == other);
}

// Logarithmic axes refused for a value of 0 leave the axis type and the grid as they were.
TEST_F(GraphUsabilityTest, ARefusedLogarithmKeepsTheGrid) {
    Open(QStringLiteral("linje.DAT"), [](int t) { return 2 * t; });
    const std::uint16_t grid = state.Graphics.GridType;
    const std::uint16_t axes = state.Graphics.AxisType;
    ASSERT_NE(grid, core::GridNone);
    WhenUp<graph::ui::DiffLnDialog>([](auto& d) {
        d.SecondAxis(2)->click();
        d.template findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    Action(core::Act::DiffLn)->trigger();
    ASSERT_FALSE(dialog.Texts().isEmpty());
    EXPECT_TRUE(dialog.Texts().back().startsWith(QStringLiteral("Data lig med 0 på 2.aksen")))
        << dialog.Texts().back().toStdString();
    EXPECT_EQ(state.Store.AxisTransform, 0);
    EXPECT_EQ(state.Graphics.GridType, grid);
    EXPECT_EQ(state.Graphics.AxisType, axes);
}

// Axes typed in the axes dialog stay through OK of the format dialog, which changed a colour.
TEST_F(GraphUsabilityTest, TheFormatDialogKeepsTheAxesTheUserSet) {
    Open(QStringLiteral("linje.DAT"), [](int t) { return 2 * t; });
    WhenUp<graph::ui::AxesDialog>([](auto& d) {
        const std::pair<int, const char*> fields[] = {
            {graph::XMin, "0"}, {graph::XMax, "10"}, {graph::YMin, "-6"}, {graph::YMax, "6"}};
        for (const auto& [field, text] : fields)
            d.Field(field)->setText(QString::fromLatin1(text));
        d.OkButton()->click();
    });
    Action(core::Act::ScaleAxes)->trigger();
    ASSERT_EQ(state.Graphics.Frame.ymin, -6.0);
    WhenUp<graph::ui::StyleDialog>([](auto& d) {
        d.List(graph::StyleList::Marker)->setCurrentRow(2);
        d.OkButton()->click();
    });
    Action(core::Act::Format)->trigger();
    EXPECT_EQ(state.Graphics.Frame.xmin, 0.0);
    EXPECT_EQ(state.Graphics.Frame.xmax, 10.0);
    EXPECT_EQ(state.Graphics.Frame.ymin, -6.0);
    EXPECT_EQ(state.Graphics.Frame.ymax, 6.0);
}

// "Statistik" writes into the memo; the table stays on top, so the memo comes up beside it.
TEST_F(GraphUsabilityTest, StatisticsShowTheMemoBesideTheTable) {
    Open(QStringLiteral("linje.DAT"), [](int t) { return 2 * t; });
    core::ui::TableWindowHost* host = window().TableWindow();
    host->setGeometry(40, 40, 300, 300);
    host->show();
    core::ui::MemoWindow* memo = window().Memo();
    memo->setGeometry(100, 100, 200, 200);
    memo->show();
    auto* table = host->findChild<table::ui::TableForm*>();
    ASSERT_NE(table, nullptr);
    WhenUp<table::ui::RangeDialog>([](auto& d) {
        d.ColumnList()->setCurrentIndex(1);
        d.template findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    table->Action(table::ui::TableAct::Statistics)->trigger();
    EXPECT_TRUE(memo->isVisible());
    EXPECT_TRUE(memo->Lines().contains(QStringLiteral("Statistik:")));
    EXPECT_FALSE(memo->frameGeometry().intersects(host->frameGeometry()))
        << memo->frameGeometry().x() << "," << memo->frameGeometry().y();
}

// The arrow keys step the readout: with Shift it reads the tangent's line at the point, with
// Ctrl the model function, without either the data; the keys count as they were pressed.
TEST_F(GraphUsabilityTest, ShiftAndCtrlArrowsReadTheLineAndTheModel) {
    Open(QStringLiteral("linje.DAT"), [](int t) { return 2 * t; });
    Model(QStringLiteral("a1*t^2/10"), QStringLiteral("1"));
    WhenUp<graph::ui::TangentDialog>([](auto& d) {
        d.TField()->setText(QStringLiteral("5"));
        d.template findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    Action(core::Act::Tangent)->trigger();
    ASSERT_NEAR(state.Analysis.RegressionA, 1.0, 1e-6);  // y = t - 2,5
    struct Case {
        Qt::KeyboardModifiers Keys;
        std::function<double(double)> Value;
    };
    const Case cases[] = {
        {Qt::ShiftModifier, [](double x) { return x - 2.5; }},
        {Qt::ControlModifier, [](double x) { return x * x / 10; }},
        {Qt::NoModifier, [](double x) { return 2 * x; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Keys));
        // The arrow steps when it comes up; the modifier may be let go first.
        QTest::keyPress(&window(), Qt::Key_Right, c.Keys);
        QTest::keyRelease(&window(), Qt::Key_Right, Qt::NoModifier);
        const double x = state.Store.XData[state.Analysis.SearchIndex];
        EXPECT_EQ(window().Status()->YField()->text(), graph::ReadoutYText(state, c.Value(x)));
    }
}

}  // namespace
}  // namespace velora::test
