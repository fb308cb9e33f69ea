// The multimeter (33) lost in the middle of a run over a pseudo-terminal: its simulator killed,
// its line hung up, or the simulator frozen (SIGSTOP). The command line keeps and saves every
// point, exits 1 with the reason in Danish and ends within the meter's time-out after the line
// hung up; the window's run says it once in the memo and the status line, with no message box
// per reading, and "Tilslut" reaches the meter again once it is back.

#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "acquisition/ApparatusChoice.h"
#include "acquisition/PtyFixture.h"
#include "acquisition/SerialReadingSource.h"
#include "core/AppState.h"
#include "core/MeasurementCycle.h"
#include "core/RunTexts.h"
#include "files/TimedRun.h"
#include "support/SavedPoints.h"

namespace velora::acquisition {
namespace {

constexpr int kMeter = 33;
constexpr std::int64_t kMeterTimeOutMs = 1000;
const QString kLostText = QStringLiteral("Forbindelsen til apparatet er afbrudt (COM1)");

enum class Loss { Killed, HungUp, Frozen };

class LostInstrumentPtyTest : public test::PtyFixture {
  protected:
    ~LostInstrumentPtyTest() override { EndProgram(); }

    static QString ScriptPath() { return QStringLiteral(VELORA_CATALOGUE_SCRIPTS "/033.sim"); }

    // The meter as a program of its own on a link in dir, so that it can be killed and frozen.
    void StartProgram() {
        EndProgram();
        // A meter killed before leaves its link behind, pointing at a terminal number that
        // another test may have taken since: waiting for "the link exists" must see the new one.
        QFile::remove(Link());
        program = std::make_unique<QProcess>();
        program->start(QStringLiteral(VELORA_SIM_PATH),
                       {ScriptPath(), QStringLiteral("--link"), Link()});
        ASSERT_TRUE(program->waitForStarted(5000));
        ASSERT_TRUE(Eventually([this] { return QFileInfo::exists(Link()); }, 5000))
            << program->readAllStandardError().toStdString();
    }
    void EndProgram() {
        if (!program)
            return;
        if (program->state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(program->processId()), SIGCONT);
            program->kill();
            program->waitForFinished(5000);
        }
        program.reset();
    }
    void Signal(int signal) { ::kill(static_cast<pid_t>(program->processId()), signal); }
    // Starts the meter as the loss needs it (one that hangs up runs in this process); the
    // device to open.
    QString StartMeter(Loss how) {
        if (how == Loss::HungUp) {
            StartCatalogueSimulator(kMeter);
            return simulator ? simulator->SlavePath() : QString();
        }
        StartProgram();
        return Link();
    }
    void Lose(Loss how) {
        switch (how) {
            case Loss::Killed:
                Signal(SIGKILL);
                break;
            case Loss::Frozen:
                Signal(SIGSTOP);
                break;
            case Loss::HungUp:
                simulator->SetFault({sim::Fault::HangUp});
                break;
        }
    }

    QString Link() const { return dir.filePath(QStringLiteral("com1")); }
    QString Output() const { return dir.filePath(QStringLiteral("LOG.DAT")); }

    std::uint32_t SavedPoints() const { return test::SavedPoints(Output()); }

    // The window's side: the meter chosen in the instrument dialog and connected by "Tilslut";
    // meanwhile runs while the dialog is open, before the button is pressed.
    void ConnectInDialog(const std::function<void()>& meanwhile = {}) {
        ApparatusChoice choice(state, memo);
        const auto& lines = choice.List().Lines;
        const auto it = std::find_if(lines.begin(), lines.end(),
                                     [](const ChoiceLine& l) { return l.Number == kMeter; });
        ASSERT_NE(it, lines.end());
        choice.SelectLine(static_cast<int>(it - lines.begin()));
        if (meanwhile)
            meanwhile();
        choice.Connect(ConnectTrigger::Button);
        ASSERT_TRUE(choice.Connected()) << memo.Lines().join(u'|').toStdString();
        choice.Finish(true);
    }
    void StartWindowRun(long long count) {
        cycle.InstallSource(&reading);
        ASSERT_TRUE(files::ApplyTimedRun(state, 0.2, count, state.Clock().WallTime(), false));
        ASSERT_TRUE(cycle.PrepareRun(state));
        cycle.StartRun(state);
    }
    // Ticks on the run's grid until the condition holds or the run ends (bounded).
    template <typename F>
    void TickUntil(F condition, std::int64_t ms) {
        const std::int64_t end = state.Clock().NowMs() + ms;
        while (state.Run.TimerEnabled && !condition() && state.Clock().NowMs() < end) {
            state.Clock().BusyWaitMs(core::MsToNextTick(state));
            cycle.Tick(state);
        }
    }
    int MemoCount(const QString& text) const { return static_cast<int>(memo.Lines().count(text)); }

    QTemporaryDir dir;
    std::unique_ptr<QProcess> program;
    QProcess cli;
    core::MeasurementCycle cycle;
    SerialReadingSource reading;
};

TEST_F(LostInstrumentPtyTest, TheCommandLineKeepsThePointsAndSaysWhyTheRunWasCut) {
    struct Case {
        const char* Name;
        Loss How;
        const char* Interval;
        QString Reason;
        std::int64_t EndWithinMs;  // from the loss to the program's exit
    };
    // A frozen meter keeps its line: the run goes on through its failed readings until the
    // command's own limit for a silent instrument (0.2 s * 2 * (20 + 2) + 5 s from the start).
    // A line that hangs up between readings further apart than the time-out (and close enough
    // that the run does not average) is noticed too.
    const Case cases[] = {
        {"killed", Loss::Killed, "0.2", kLostText, kMeterTimeOutMs},
        {"killed between readings 1.9 s apart", Loss::Killed, "1.9", kLostText, kMeterTimeOutMs},
        {"hung up", Loss::HungUp, "0.2", kLostText, kMeterTimeOutMs},
        {"frozen", Loss::Frozen, "0.2", QString::fromUtf8(core::NotAnsweringText), 16000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString device = StartMeter(c.How);
        if (IsSkipped() || HasFatalFailure())
            return;
        QFile::remove(Output());
        cli.start(
            QStringLiteral(VELORA_CLI_PATH),
            {QStringLiteral("log"), QStringLiteral("--port"), device, QStringLiteral("--apparatus"),
             QStringLiteral("33"), QStringLiteral("--interval"), QString::fromLatin1(c.Interval),
             QStringLiteral("--count"), QStringLiteral("20"), QStringLiteral("-o"), Output()});
        ASSERT_TRUE(cli.waitForStarted(5000));
        for (int i = 0; i < 200 && cli.state() == QProcess::Running; ++i) {
            cli.waitForReadyRead(100);
            if (cli.peek(4096).count("point: ") >= 2)
                break;
        }
        Lose(c.How);
        QElapsedTimer sinceLoss;
        sinceLoss.start();
        ASSERT_TRUE(cli.waitForFinished(30000));
        const qint64 endedMs = sinceLoss.elapsed();
        std::printf("[ measured ] %s: the run ended %lld ms after the loss\n", c.Name,
                    static_cast<long long>(endedMs));

        const QString out = QString::fromUtf8(cli.readAllStandardOutput());
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(cli.exitCode(), 1) << out.toStdString() << err.toStdString();
        EXPECT_LE(endedMs, c.EndWithinMs);
        // The output lines are as for a whole run; every point printed is in the file.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(point: [0-9]+ [0-9.]+ [0-9.]+\n)+points: "
                                              "([0-9]+)\nfile: [^\n]+\n$"))
                .match(out);
        ASSERT_TRUE(m.hasMatch()) << out.toStdString();
        const std::uint32_t n = m.captured(2).toUInt();
        EXPECT_GE(n, 2u);
        EXPECT_LT(n, 20u);
        EXPECT_EQ(static_cast<std::uint32_t>(out.count(QStringLiteral("point: "))), n);
        EXPECT_EQ(SavedPoints(), n);
        EXPECT_TRUE(err.contains(
            QStringLiteral("velora-cli log: kun %1 af 20 målinger: %2\n").arg(n).arg(c.Reason)))
            << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("i send"))) << err.toStdString();

        EndProgram();
        if (simulator) {
            simulator->Stop();
            simulator.reset();
        }
    }
}

// The window's run on the real meter: frozen, it is said not to answer once while the run goes
// on, and to answer again when it thaws; unplugged (killed), the run ends at once with its points
// and one line of why, and no message box at all; plugged in again, "Tilslut" reaches it.
TEST_F(LostInstrumentPtyTest, TheWindowsRunSaysALostMeterOnceAndTilslutFindsItAgain) {
    StartProgram();
    if (HasFatalFailure())
        return;
    state.InstallClock(steady);
    SerialPort::InstallDevices(state, devices);
    state.Config.ComPortPath[1] = Link();
    state.Config.ScanRange.Fill(0);
    state.Config.ScanRange[1] = 1;
    state.Config.PortScanOff = 1;
    ConnectInDialog();
    if (HasFatalFailure())
        return;
    StartWindowRun(200);
    TickUntil([&] { return state.Store.PointCount >= 3; }, 5000);
    ASSERT_GE(state.Store.PointCount, 3u);

    const QString silent = QString::fromUtf8(core::NotAnsweringText);
    Lose(Loss::Frozen);
    TickUntil([] { return false; }, 2500);
    const std::uint32_t frozenAt = state.Store.PointCount;
    EXPECT_TRUE(state.Run.TimerEnabled);
    EXPECT_EQ(MemoCount(silent), 1);
    ASSERT_FALSE(status.Messages.isEmpty());
    EXPECT_EQ(status.Messages.back(), silent);

    Signal(SIGCONT);
    TickUntil([&] { return state.Store.PointCount >= frozenAt + 3; }, 5000);
    EXPECT_GE(state.Store.PointCount, frozenAt + 3);
    EXPECT_EQ(MemoCount(QString::fromUtf8(core::AnsweringAgainText)), 1);

    Lose(Loss::Killed);
    ASSERT_TRUE(program->waitForFinished(5000));
    const std::uint32_t taken = state.Store.PointCount;
    const std::int64_t lostAt = state.Clock().NowMs();
    TickUntil([] { return false; }, 5000);
    const std::int64_t endedMs = state.Clock().NowMs() - lostAt;
    std::printf("[ measured ] window: the run ended %lld ms after the meter was killed\n",
                static_cast<long long>(endedMs));
    EXPECT_FALSE(state.Run.TimerEnabled);
    EXPECT_LE(endedMs, kMeterTimeOutMs);
    EXPECT_GE(state.Store.PointCount, taken);  // a reply already waiting may still be stored
    EXPECT_LE(state.Store.PointCount, taken + 1);
    EXPECT_EQ(MemoCount(kLostText), 1);
    EXPECT_EQ(status.Messages.back(), kLostText);
    EXPECT_EQ(MemoCount(silent), 1);
    EXPECT_TRUE(dialog.Texts().isEmpty()) << dialog.Texts().join(u'|').toStdString();

    // The dialog opened while the meter is still gone; it comes back on the same link, and
    // "Tilslut" opens the port anew, so that a run reads it.
    // The run's points are unsaved, so taking the meter again gives them up after the question.
    const QStringList asked{QStringLiteral("Ønskes alle data slettet?")};
    dialog.Answer(core::ResultOK);
    ConnectInDialog([this] { StartProgram(); });
    if (HasFatalFailure())
        return;
    EXPECT_EQ(dialog.Texts(), asked);
    EXPECT_TRUE(port.IsOpen(0));
    StartWindowRun(3);
    TickUntil([] { return false; }, 5000);
    EXPECT_EQ(state.Store.PointCount, 3u);
    EXPECT_EQ(dialog.Texts(), asked) << dialog.Texts().join(u'|').toStdString();
}

}  // namespace
}  // namespace velora::acquisition
