// Instruments on scripted serial lines in the window program, chosen in "Vælg et apparat" and
// measured through "M&ål  ( t,f(t) ) ..." as a user does: what the table, the graph, the probe
// memo and the saved files then show.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include "acquisition/ProbeFixture.h"
#include "acquisition/ui/ApparatusChoiceDialog.h"
#include "acquisition/ui/MultiParameterDialog.h"
#include "acquisition/ui/ProbeMemoBox.h"
#include "app/ui/ProgramFixture.h"
#include "core/ui/TableWindowHost.h"
#include "table/TableCommands.h"

namespace velora::test {
namespace {

using core::Act;

class InstrumentRunGuiTest : public ProgramFixture {
  protected:
    InstrumentRunGuiTest() : devices(clock) {
        acquisition::SerialPort::InstallDevices(state, devices);
        line = devices.AddLine(QStringLiteral("/dev/ttyS1"));
        state.Config.ComPortPath[1] = QStringLiteral("/dev/ttyS1");
        for (int i = 2; i <= core::ComPortCount; ++i)
            state.Config.ScanRange[i] = 0;
        state.Config.DecimalSeparator = u',';
    }
    ~InstrumentRunGuiTest() override {
        // The ports go before the instrument that answers on them.
        program.reset();
        acquisition::SerialPort(state).ClosePort(0);
    }

    // "Vælg et apparat": the line of name, "&Tilslut", then OK; the memo's lines.
    QStringList Choose(const QString& name) {
        AttachInstrument(line.get(), clock, instrument);
        QStringList memo;
        WhenUp<acquisition::ui::ApparatusChoiceDialog>([name, &memo](auto& d) {
            const QList<QListWidgetItem*> found = d.List()->findItems(name, Qt::MatchEndsWith);
            ASSERT_EQ(found.size(), 1) << name.toStdString();
            d.List()->setCurrentItem(found.front());
            d.ConnectButton()->click();
            memo = d.MemoBox()->Lines();
            d.OkButton()->click();
        });
        Action(Act::ChooseApparatus)->trigger();
        EXPECT_EQ(state.Shell.InstrumentConnected, 1) << memo.join(u'|').toStdString();
        return memo;
    }

    // "M&ål  ( t,f(t) ) ..." with the time and count, "Autoscale" as given, then "Mål".
    void StartRun(const QString& interval, int count, bool autoscale = true) {
        WhenUp<acquisition::ui::MeasureParameterDialog>([=](auto& d) {
            d.TimeEdit()->setText(interval);
            d.MaxCountEdit()->setValue(count);
            d.AutoscaleBox()->setChecked(autoscale);
            d.OkButton()->click();
        });
        Action(Act::Measure)->trigger();
        ASSERT_EQ(state.Shell.PanelMode, core::ModeMeasuring);
        Action(Act::StartRun)->trigger();
    }

    // The run ended by itself: the analysis face, or the titration face after a pH run.
    bool Ended() {
        return WaitFor([this] { return state.Shell.PanelMode != core::ModeMeasuring; });
    }

    // The text of the table's cell in column (1 = A) of data row.
    QString Cell(int column, int row) const {
        return table::CellDisplayText(state.TableData, column, row + 1, u',');
    }

    // Line index (from 0) of a saved file, decoded as the program writes it.
    static QString FileLine(const QString& path, int index) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QList<QByteArray> lines = f.readAll().split('\n');
        return index < lines.size() ? QString::fromLatin1(lines[index]).trimmed() : QString();
    }

    ScriptedDevices devices;
    std::shared_ptr<ScriptedLine> line;
    ScriptedInstrument instrument;
    QTemporaryDir dir;
};

TEST_F(InstrumentRunGuiTest, AMultimetersDecimalsAndNameAreShownAndSavedAsTheyAre) {
    instrument.answers = {{":SYSTem:VERSion?\r", "1991.0\r"}, {":READ?\r", "+1.4821E+00\r"}};
    Choose(QStringLiteral("Keithley 2000 multimeter"));
    StartRun(QStringLiteral("0,2"), 3);
    ASSERT_TRUE(WaitFor([this] { return state.Store.PointCount >= 1; }));
    EXPECT_EQ(Cell(2, 1), QStringLiteral("1,4821"));  // during the run
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Cell(2, 3), QStringLiteral("1,4821"));  // and after it

    // The name in the files is the instrument's, not its menu caption.
    const QString graphFile = dir.filePath(QStringLiteral("keithley.DAT"));
    fileDialogs.Answer(graphFile);
    Action(Act::SaveDataAs)->trigger();
    const QString nameLine = FileLine(graphFile, 1);
    EXPECT_TRUE(nameLine.startsWith(QStringLiteral("Keithley"))) << nameLine.toStdString();
    EXPECT_FALSE(nameLine.contains(u'&')) << nameLine.toStdString();
}

TEST_F(InstrumentRunGuiTest, APhMetersTemperatureIsRecordedAndItsDegreeSignReadsAsOne) {
    instrument.answers = {{"}O\r", QByteArray("{ONo.25  7.78 pH 25\xf8"
                                              "C\r\n")}};
    const QStringList memo = Choose(QStringLiteral("pHM 92 pH meter"));
    EXPECT_TRUE(memo.contains(QStringLiteral("{ONo.25  7.78 pH 25°C")))
        << memo.join(u'|').toStdString();
    StartRun(QStringLiteral("2"), 2);
    ASSERT_TRUE(WaitFor([this] { return state.Store.PointCount >= 1; }));
    EXPECT_EQ(state.TableData.Cells[3][1], QStringLiteral("t/°C"));
    EXPECT_EQ(Cell(2, 1), QStringLiteral("7,78"));
    EXPECT_EQ(Cell(3, 1), QStringLiteral("25,0"));
    ASSERT_TRUE(Ended());
    EXPECT_EQ(state.TableData.Cells[3][1], QStringLiteral("t/°C"));
    EXPECT_EQ(Cell(3, 2), QStringLiteral("25,0"));
    EXPECT_EQ(Cell(2, 2), QStringLiteral("7,78"));
}

TEST_F(InstrumentRunGuiTest, ABalancesWeightIsShownWithItsDecimals) {
    // The balance sends its serial number and firmware after its name.
    instrument.answers = {{"ID\r\n", "STANDARD PM4600\r\nSNR 0123456\r\nV 2.01\r\n"},
                          {"SI\r\n", "S S     100.25 g\r\n"}};
    Choose(QStringLiteral("Mettler College, PM vægte"));
    StartRun(QStringLiteral("2"), 2);
    ASSERT_TRUE(WaitFor([this] { return state.Store.PointCount >= 1; }));
    EXPECT_EQ(Cell(2, 1), QStringLiteral("100,25"));
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Cell(2, 2), QStringLiteral("100,25"));
}

TEST_F(InstrumentRunGuiTest, ASingleInstrumentsMultiTableMeasuresIntoTheTable) {
    instrument.answers = {{":SYSTem:VERSion?\r", "1991.0\r"}, {":READ?\r", "+1.4821E+00\r"}};
    Choose(QStringLiteral("Keithley 2000 multimeter"));
    window().RefreshStates();
    ASSERT_TRUE(Action(Act::MultiTable)->isEnabled());
    QString title;
    WhenUp<acquisition::ui::MultiParameterDialog>([&title](auto& d) {
        title = d.windowTitle();
        d.TimeEdit()->setText(QStringLiteral("0,2"));
        d.CountEdit()->setText(QStringLiteral("2"));
        d.template findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    Action(Act::MultiTable)->trigger();
    EXPECT_EQ(title, QStringLiteral("Parametervalg"));
    QWidget* table = window().TableWindow();
    auto* measure = table->findChild<QPushButton*>(QStringLiteral("TableMeasureButton"));
    ASSERT_NE(measure, nullptr);
    ASSERT_TRUE(table->isVisible());
    ASSERT_TRUE(measure->isVisible());
    measure->click();
    ASSERT_TRUE(WaitFor([this] { return !state.Run.TimerEnabled; }));
    EXPECT_EQ(state.Store.TableRowCount, 2);
    EXPECT_EQ(state.TableData.Cells[1][1], QStringLiteral("t/s"));
    EXPECT_EQ(Cell(2, 2), QStringLiteral("1,4821"));
}

}  // namespace
}  // namespace velora::test
