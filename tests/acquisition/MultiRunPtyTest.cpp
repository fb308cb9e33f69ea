// Two and three simulated instruments on pseudo-terminals, connected into their slots and read
// through the program's cycle on the real clock: one table row per interval with t and every
// instrument's value, and no row for an interval in which one of them is silent or answers
// something that does not decode.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "acquisition/MultiChoice.h"
#include "acquisition/MultiParameters.h"
#include "acquisition/SerialPort.h"
#include "acquisition/SlotReadingSource.h"
#include "core/MeasurementCycle.h"
#include "platform/SteadyClock.h"
#include "platform/serial/TermiosDevices.h"
#include "sim/InstrumentSimulator.h"
#include "sim/SimScriptReader.h"
#include "support/StateFixture.h"
#include "table/MultiRows.h"

namespace velora::acquisition {
namespace {

class MultiRunPtyTest : public test::StateFixture {
  protected:
    // Starts the catalogue script of each number on a pseudo-terminal of its own.
    bool StartSimulators(std::initializer_list<int> numbers) {
        if (!sim::PtyPair::Available()) {
            ADD_FAILURE() << "no pseudo-terminal";
            return false;
        }
        for (const int number : numbers) {
            QFile file(QStringLiteral(VELORA_CATALOGUE_SCRIPTS "/%1.sim")
                           .arg(number, 3, 10, QLatin1Char('0')));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << number;
            QString error;
            std::optional<sim::SimScript> script = sim::ReadSimScript(file.readAll(), error);
            if (!script) {
                ADD_FAILURE() << error.toStdString();
                return false;
            }
            auto& simulator = simulators.emplace_back(
                std::make_unique<sim::InstrumentSimulator>(std::move(*script)));
            if (!simulator->IsReady())
                return false;
            simulator->Start();
        }
        return true;
    }

    // The simulators on COM1, COM2, ..., each connected into its slot.
    bool Connect(std::initializer_list<int> numbers, bool several) {
        if (!StartSimulators(numbers))
            return false;
        state.InstallClock(steady);
        SerialPort::InstallDevices(state, devices);
        int port = 0;
        for (const int number : numbers) {
            state.Config.ComPortPath[port + 1] =
                simulators[static_cast<std::size_t>(port)]->SlavePath();
            SerialPort(state).OpenComPort(port);
            const ChoiceLine line{QStringLiteral(" 1: instrument"), number};
            if (!ConnectSlot(state, memo, port, line, several)) {
                ADD_FAILURE() << "not connected: " << number;
                return false;
            }
            state.Serial.MultiSelected[port] = 1;
            ++port;
        }
        state.Serial.PortA = 0;
        state.Serial.PortB = 1;
        EnterMultiMode(state, several);
        cycle.Multi().InstallSource(&slots);
        cycle.Multi().Hooks().WriteRow.Fill(
            [](core::AppState& s, std::uint32_t k, double t, std::span<const double> values) {
                table::WriteMultiRow(s, k, t, values, s.Clock().WallTime());
            });
        return true;
    }

    void Start(bool several, const char* interval, const char* count) {
        MultiParameterForm form;
        form.Time = QString::fromLatin1(interval);
        form.MaxCount = QString::fromLatin1(count);
        ASSERT_TRUE(ApplyMultiParameters(state, several, form, slots, settings).Ok());
        ASSERT_TRUE(cycle.PrepareRun(state));
        cycle.StartRun(state);
    }

    // Ticks on the run's 50 ms grid for ms milliseconds or until the run ends.
    void RunFor(std::int64_t ms) {
        const std::int64_t end = state.Clock().NowMs() + ms;
        while (state.Run.TimerEnabled && state.Clock().NowMs() < end) {
            state.Clock().BusyWaitMs(core::MsToNextTick(state));
            cycle.Tick(state);
        }
    }

    double Cell(int column, int row) const { return state.TableData.ColumnValues[column][row]; }
    int Rows() const { return state.Store.TableRowCount; }

    platform::SteadyClock steady;
    platform::TermiosDevices devices;
    std::vector<std::unique_ptr<sim::InstrumentSimulator>> simulators;
    core::MeasurementCycle cycle;
    SlotReadingSource slots;
    StartStepSettings settings;
};

TEST_F(MultiRunPtyTest, TwoInstrumentsGiveOneRowPerSecond) {
    if (!Connect({33, 10}, false))
        return;
    Start(false, "1", "5");
    RunFor(9000);
    EXPECT_FALSE(state.Run.TimerEnabled);
    ASSERT_EQ(Rows(), 5);
    const double keithley[] = {1.2345, 1.3012, 1.3987, 1.4821, 1.5503};
    const double balance[] = {100.00, 100.25, 100.61, 100.98, 100.00};
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(Cell(1, k), k - 1, 0.1);
        EXPECT_DOUBLE_EQ(Cell(2, k), keithley[k - 1]);
        EXPECT_DOUBLE_EQ(Cell(3, k), balance[k - 1]);
    }
    EXPECT_EQ(state.TableData.Cells[1][1], QStringLiteral("t/s"));
    EXPECT_EQ(state.TableData.Cells[3][1], QStringLiteral("m/g"));
}

// The pH meter's temperature takes a column after both instruments' values.
TEST_F(MultiRunPtyTest, SecondValueTakesAColumnAfterTheInstruments) {
    if (!Connect({70, 10}, false))
        return;
    Start(false, "1", "3");
    RunFor(7000);
    ASSERT_EQ(Rows(), 3);
    const double balance[] = {100.00, 100.25, 100.61};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(Cell(2, k), 7.01);
        EXPECT_DOUBLE_EQ(Cell(3, k), balance[k - 1]);
        EXPECT_DOUBLE_EQ(Cell(4, k), 23.4);
    }
    EXPECT_EQ(state.TableData.Cells[4][1], QStringLiteral("t/°C"));
    EXPECT_EQ(state.TableData.ColCount, 5);
}

TEST_F(MultiRunPtyTest, NoRowWhileOneInstrumentIsSilentOrUnreadable) {
    if (!Connect({33, 10}, false))
        return;
    Start(false, "1", "100");
    RunFor(2200);
    EXPECT_GE(Rows(), 2);
    const struct {
        const char* Name;
        sim::FaultSetting Fault;
    } cases[] = {{"silent", {sim::Fault::Silence}},
                 {"unreadable", {sim::Fault::WrongId, 8, 100, QByteArray("junk\r\n")}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        simulators[1]->SetFault(c.Fault);
        RunFor(1100);  // a reply on its way when the fault began may still make a row
        const int during = Rows();
        RunFor(2000);
        EXPECT_EQ(Rows(), during);
        simulators[1]->SetFault({});
        RunFor(2100);
        EXPECT_GT(Rows(), during);
        // The rows after it hold the balance's readings, not a stale or a zero value.
        EXPECT_GE(Cell(3, Rows()), 100.0);
    }
    state.Run.TimerEnabled = false;
}

// One instrument of two unplugged: the run ends with the rows it has, says which port once,
// and shows no message box; a row without that instrument's column would be no row.
TEST_F(MultiRunPtyTest, AHungUpInstrumentEndsTheRunWithItsRows) {
    if (!Connect({33, 10}, false))
        return;
    Start(false, "1", "20");
    RunFor(2600);
    const int rows = Rows();
    ASSERT_GE(rows, 2);
    simulators[1]->SetFault({sim::Fault::HangUp});
    RunFor(2000);
    EXPECT_FALSE(state.Run.TimerEnabled);
    EXPECT_GE(Rows(), rows);
    EXPECT_LE(Rows(), rows + 1);
    EXPECT_EQ(state.Store.PointCount, static_cast<std::uint32_t>(Rows()));
    const QString lost = QStringLiteral("Forbindelsen til apparatet er afbrudt (COM2)");
    EXPECT_EQ(memo.Lines().count(lost), 1);
    EXPECT_EQ(status.Messages.back(), lost);
    EXPECT_TRUE(dialog.Texts().isEmpty()) << dialog.Texts().join(u'|').toStdString();
}

TEST_F(MultiRunPtyTest, SeveralInstrumentsFillAColumnEach) {
    if (!Connect({33, 10, 12}, true))
        return;
    Start(true, "1", "3");
    RunFor(7000);
    ASSERT_EQ(Rows(), 3);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(Cell(1, k), k - 1, 0.1);
        EXPECT_GT(Cell(2, k), 1.2);    // the Keithley's volts
        EXPECT_GE(Cell(3, k), 100.0);  // the balance's grams
        EXPECT_GT(Cell(4, k), 1.2);    // the Metex's volts
        EXPECT_LT(Cell(4, k), 1.5);
    }
}

TEST_F(MultiRunPtyTest, TheCommandLineLogsTwoInstrumentsIntoATableFile) {
    if (!StartSimulators({33, 10}))
        return;
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("TO.TXT"));
    QProcess cli;
    cli.start(QStringLiteral(VELORA_CLI_PATH),
              {QStringLiteral("log"), QStringLiteral("--port"), simulators[0]->SlavePath(),
               QStringLiteral("--apparatus"), QStringLiteral("33"), QStringLiteral("--port"),
               simulators[1]->SlavePath(), QStringLiteral("--apparatus"), QStringLiteral("10"),
               QStringLiteral("--interval"), QStringLiteral("1"), QStringLiteral("--count"),
               QStringLiteral("3"), QStringLiteral("-o"), output});
    ASSERT_TRUE(cli.waitForFinished(30000));
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    EXPECT_EQ(cli.exitCode(), 0) << out.toStdString() << cli.readAllStandardError().toStdString();
    // The times may be a millisecond late on a busy machine.
    const QRegularExpression shape(QStringLiteral("^row: 1 0(\\.00[0-9]*)? 1\\.2345 100\n"
                                                  "row: 2 1(\\.0[0-9]*)? 1\\.3012 100\\.25\n"
                                                  "row: 3 2(\\.0[0-9]*)? 1\\.3987 100\\.61\n"
                                                  "rows: 3\nfile: ") +
                                   QRegularExpression::escape(output) + QStringLiteral("\n$"));
    EXPECT_TRUE(shape.match(out).hasMatch()) << out.toStdString();
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("1.3987")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\n"));
}

}  // namespace
}  // namespace velora::acquisition
