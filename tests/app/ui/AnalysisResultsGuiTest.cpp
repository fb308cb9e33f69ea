// The analysis tools on a loaded graph, driven as a teacher drives them: a cooling curve opened
// with Ctrl+O, its tangent from the dialog, "Max", "Min" and "0 " from the panel, "Diff - ln" with
// a third graph that starts at 0, the pointer readout on an axis of nanoamperes, and a run after
// the measurement dialog's "Autoscale".

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "app/ui/ProgramFixture.h"
#include "core/RunTexts.h"
#include "core/ui/MemoWindow.h"
#include "core/ui/StatusPanels.h"
#include "graph/PlotScale.h"
#include "graph/Readout.h"
#include "graph/ui/DiffLnDialog.h"
#include "graph/ui/TangentDialog.h"

namespace velora::test {
namespace {

// A graph file without a frame of its own (it is autoscaled when it opens): t in the first
// column, then one column per function of t.
QByteArray GraphFile(const char* yName, int points, double step,
                     const std::vector<double (*)(double)>& columns) {
    QByteArray file = QByteArray("VELORA;Skolen;Forsøg;1\r\n;0;1;0;2\r\nt/s;") + yName + "\r\n";
    for (int i = 0; i < points; ++i) {
        const double t = i * step;
        file += QByteArray::number(t, 'g', 12);
        for (auto f : columns)
            file += ';' + QByteArray::number(f(t), 'g', 15);
        file += "\r\n";
    }
    return file;
}

double Cooling(double t) {
    return 20.0 + 60.0 * std::exp(-t / 25.0);
}

class AnalysisResultsGuiTest : public ProgramFixture {
  protected:
    // Ctrl+O through the window's shortcut map (the menu command where the platform has no
    // active window), the file named in the open dialog.
    void Open(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        fileDialogs.Answer(path);
        if (MadeActive())
            QTest::keyClick(&window(), Qt::Key_O, Qt::ControlModifier);
        else
            Action(core::Act::OpenTask)->trigger();
        ASSERT_GT(state.Store.PointCount, 0u);
    }
    // afkoling.DAT: the cooling curve, a second one and 0,5·t, t = 0..59 s.
    void OpenCooling() {
        Open("afkoling.DAT",
             GraphFile("T/C", 60, 1.0,
                       {Cooling, [](double t) { return 20.0 + 50.0 * std::exp(-t / 30.0); },
                        [](double t) { return 0.5 * t; }}));
    }
    void Click(const char* button) {
        auto* b = window().findChild<QAbstractButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The tangent dialog filled in at t and accepted.
    void Tangent(const QString& t) {
        WhenUp<graph::ui::TangentDialog>([t](auto& d) {
            d.TField()->setText(t);
            d.template findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        });
        Action(core::Act::Tangent)->trigger();
    }
    QString LastMemoLine() {
        const QStringList lines = window().Memo()->Lines();
        return lines.isEmpty() ? QString() : lines.back();
    }
    QString Message() { return window().Status()->MessageField()->text(); }

    QTemporaryDir dir;
};

// Item: a tangent on measured data with no model function is the data's tangent.
TEST_F(AnalysisResultsGuiTest, TangentOfMeasuredDataIsTheDatasTangent) {
    OpenCooling();
    ASSERT_EQ(state.Graphics.ModelShown, 0);
    Tangent(QStringLiteral("20"));
    const auto& a = state.Analysis;
    // d/dt of 20 + 60·exp(-t/25) at 20 is -2,4·exp(-0,8) = -1,078; the points are 1 s apart.
    EXPECT_NEAR(a.RegressionA, -2.4 * std::exp(-0.8), 2e-3);
    EXPECT_NEAR(a.RegressionA * 20.0 + a.RegressionB, Cooling(20.0), 1e-9);
    EXPECT_EQ(LastMemoLine(), QStringLiteral(" 1:  y`(20,0) = -1,079 b= 68,53"));
    EXPECT_EQ(window().Status()->YField()->text(), graph::ReadoutYText(state, Cooling(20.0)));
}

// Item: "Max" after another tool moved the search cursor still finds the maximum; a search that
// finds nothing says so instead of marking a point as if it were the answer.
TEST_F(AnalysisResultsGuiTest, SearchesFindTheMaximumAndSayWhenThereIsNone) {
    OpenCooling();
    Tangent(QStringLiteral("20"));  // leaves the search cursor in the middle of the data

    Click("MaxButton");
    EXPECT_TRUE(LastMemoLine().startsWith(QStringLiteral("Maximum: f(0")))
        << LastMemoLine().toStdString();
    EXPECT_EQ(state.Analysis.Readout.CrossX, 0.0);
    EXPECT_EQ(state.Analysis.Readout.CrossY, 80.0);

    struct Case {
        const char* Button;
        const char16_t* Line;
    };
    for (const Case& c : {Case{"MinButton", u"Intet minimum fundet"},
                          Case{"ZeroButton", u"Intet nulpunkt fundet"}}) {
        SCOPED_TRACE(c.Button);
        Click(c.Button);
        EXPECT_EQ(LastMemoLine(), QString::fromUtf16(c.Line));
        EXPECT_EQ(Message(), QString::fromUtf16(c.Line));
    }
}

// Item: ln of the second axis refused for a 0 in graph 3 says that it is a 0, and where.
TEST_F(AnalysisResultsGuiTest, LnRefusalNamesTheGraphAndTheZero) {
    OpenCooling();
    WhenUp<graph::ui::DiffLnDialog>([](auto& d) {
        d.SecondAxis(1)->setChecked(true);
        d.template findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    Click("DiffButton");
    ASSERT_FALSE(dialog.Texts().isEmpty());
    EXPECT_EQ(dialog.Texts().back(),
              QStringLiteral("Data lig med 0 på 2.aksen i graf 3\r\nnr:1, "));
    EXPECT_EQ(state.Store.AxisTransform, 0);
}

// Item: the pointer readout on an axis labelled ×10^-9 is the value under the pointer.
TEST_F(AnalysisResultsGuiTest, ReadoutCarriesTheAxisFactor) {
    Open("smaa.DAT",
         GraphFile("I/A", 101, 0.01, {[](double t) { return 2e-9 + 1e-9 * std::sin(20.0 * t); }}));
    ASSERT_NE(state.Graphics.LabelFactorY, 1.0);
    const QPoint at(300, 150);
    Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    const auto& f = state.Graphics.Frame;
    const double world =
        graph::PlotScale::Make(f.xmin, f.xmax, f.ymin, f.ymax, state.Graphics.View).WorldY(at.y());
    QString text = window().Status()->YField()->text();
    ASSERT_TRUE(text.startsWith(QStringLiteral("I:"))) << text.toStdString();
    text = text.mid(2).trimmed().replace(u',', u'.');
    bool read = false;
    const double shown = text.toDouble(&read);
    ASSERT_TRUE(read) << text.toStdString();
    EXPECT_NEAR(shown, world, 0.01e-9);
}

// Item: "Autoscale" in the measurement dialog keeps the run's points on the graph; unticked,
// the axes stay as they were.
TEST_F(AnalysisResultsGuiTest, AutoscaleInTheMeasurementDialogKeepsThePointsInView) {
    for (const bool autoscale : {true, false}) {
        SCOPED_TRACE(autoscale);
        // The cooling curve alone: its axes start near 20, the simulated run's values are 0..19.
        Open("afkoling.DAT", GraphFile("T/C", 60, 1.0, {Cooling}));
        const core::AxisFrame before = state.Graphics.Frame;
        if (!state.Shell.SimulationOn)
            Action(core::Act::SimulationToggle)->trigger();
        WhenUp<acquisition::ui::MeasureParameterDialog>([autoscale](auto& d) {
            d.TimeEdit()->setText(QStringLiteral("0,05"));
            d.MaxCountEdit()->setValue(20);
            d.AutoscaleBox()->setChecked(autoscale);
            d.OkButton()->click();
        });
        Action(core::Act::Measure)->trigger();
        ASSERT_EQ(state.Shell.PanelMode, core::ModeMeasuring);
        const qsizetype asked = dialog.Texts().size();
        RunPrepared();
        ASSERT_EQ(state.Store.PointCount, 20u);
        EXPECT_EQ(dialog.Texts().size(), asked) << dialog.Texts().join(u'|').toStdString();
        const auto& f = state.Graphics.Frame;
        // Kept axes that hide points say so, once; autoscaled ones have nothing to say.
        EXPECT_EQ(state.Memo().Lines().count(QString::fromUtf8(core::OutsideAxesText)),
                  autoscale ? 0 : 1);
        if (!autoscale) {
            EXPECT_EQ(f.ymin, before.ymin);
            EXPECT_EQ(f.ymax, before.ymax);
            continue;
        }
        int outside = 0;
        for (std::uint32_t i = 1; i <= 20; ++i) {
            const double x = state.Store.XData[i], y = state.Store.YData[1][i];
            outside += x < f.xmin || x > f.xmax || y < f.ymin || y > f.ymax;
        }
        EXPECT_EQ(outside, 0);
        dialog.Answer(core::ResultOK);  // the run's points may go when the file opens again
    }
}

}  // namespace
}  // namespace velora::test
