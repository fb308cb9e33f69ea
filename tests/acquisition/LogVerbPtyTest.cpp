// The command line's "log" verb against the simulated multimeter: each point printed as it is
// stored, the file saved as "&Gem data" saves it, a stop signal ending the run like "Stop",
// and a silent port refused.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <thread>

#include "acquisition/PtyFixture.h"
#include "support/SavedPoints.h"

namespace velora::acquisition {
namespace {

class LogVerbPtyTest : public test::PtyFixture {
  protected:
    // Starts the simulated meter 33; false means the fixture skipped the test (no pseudo-terminal)
    // or an assertion inside it was fatal, so the caller must return at once.
    bool StartMultimeter() {
        StartCatalogueSimulator(33);
        return !IsSkipped() && !HasFatalFailure();
    }

    // Interval and count go to the program as text unchanged, so its own parsing is what runs; the
    // output always goes to LOG.DAT in the temporary directory.
    void StartLog(const char* interval, const char* count) {
        cli.start(
            QStringLiteral(VELORA_CLI_PATH),
            {QStringLiteral("log"), QStringLiteral("--port"), simulator->SlavePath(),
             QStringLiteral("--apparatus"), QStringLiteral("33"), QStringLiteral("--interval"),
             QString::fromLatin1(interval), QStringLiteral("--count"), QString::fromLatin1(count),
             QStringLiteral("-o"), Output()});
    }

    QString Output() const { return dir.filePath(QStringLiteral("LOG.DAT")); }

    // Counting what is in the saved file and comparing it with the printed count ties the printed
    // lines to what was written.
    std::uint32_t SavedPoints() const { return test::SavedPoints(Output()); }

    QTemporaryDir dir;
    QProcess cli;
};

TEST_F(LogVerbPtyTest, PrintsEachPointAndSavesTheRun) {
    if (!StartMultimeter())
        return;
    StartLog("0.2", "5");
    ASSERT_TRUE(cli.waitForFinished(30000));
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    EXPECT_EQ(cli.exitCode(), 0) << out.toStdString() << cli.readAllStandardError().toStdString();
    // Exactly five point lines with index 1 to 5, a time and a value beginning "1.", then the
    // total and the escaped file path, with nothing before or after.
    const QRegularExpression shape(
        QStringLiteral("^(point: [1-5] [0-9.]+ 1\\.[0-9]+\n){5}points: 5\nfile: ") +
        QRegularExpression::escape(Output()) + QStringLiteral("\n$"));
    EXPECT_TRUE(shape.match(out).hasMatch()) << out.toStdString();
    EXPECT_TRUE(out.startsWith(QStringLiteral("point: 1 0 "))) << out.toStdString();
    EXPECT_EQ(SavedPoints(), 5u);
}

TEST_F(LogVerbPtyTest, AStopSignalEndsTheRunAndKeepsWhatWasTaken) {
    if (!StartMultimeter())
        return;
    // 1000 points at 0.2 s would take over three minutes, so only the signal can end this run
    // within the waits below.
    StartLog("0.2", "1000");
    ASSERT_TRUE(cli.waitForStarted(5000));
    // Waits until some points were printed, then asks it to stop as a service manager would.
    for (int i = 0; i < 200 && cli.state() == QProcess::Running; ++i) {
        cli.waitForReadyRead(100);
        // peek leaves the output buffered, so the summary lines are still there to read after
        // exit; the loop gives up after 200 waits of up to 100 ms.
        if (cli.peek(4096).count("point: ") >= 3)
            break;
    }
    // terminate sends SIGTERM; the checks below demand a normal exit with code 0, so the program
    // must treat the signal as a stop rather than die from it.
    cli.terminate();
    ASSERT_TRUE(cli.waitForFinished(20000));
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    const QRegularExpression points(QStringLiteral("\npoints: ([0-9]+)\nfile: "));
    const QRegularExpressionMatch m = points.match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    const std::uint32_t n = m.captured(1).toUInt();
    EXPECT_GE(n, 3u);
    // Fewer than 1000 shows the run was cut short, and the file must hold exactly the printed
    // count.
    EXPECT_LT(n, 1000u);
    EXPECT_EQ(SavedPoints(), n);
}

TEST_F(LogVerbPtyTest, ASilentInstrumentIsNotLogged) {
    sim::SimScript silent;
    silent.fault.fault = sim::Fault::Silence;
    StartSimulator(std::move(silent));
    if (IsSkipped())
        return;
    StartLog("0.2", "5");
    ASSERT_TRUE(cli.waitForFinished(30000));
    // Refused: exit code 1, no file created and some reason on standard error.
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_FALSE(QFile::exists(Output()));
    EXPECT_FALSE(QString::fromUtf8(cli.readAllStandardError()).isEmpty());
}

}  // namespace
}  // namespace velora::acquisition
