/*
 * Runs the logger session code against the simulator's sound level logger script on a
 * pseudo-terminal, and the command-line tool against the same script. The main test follows one
 * session in order: probe, check that the logger answers, read the settings, start a status read
 * and await it, then start a series read and await it, and finally parse the dump and place it in
 * a table. A silent logger shows that the wait ends and the download stops, and the tool is judged
 * by its text output and exit code.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "acquisition/ProbeApparatus.h"
#include "acquisition/PtyFixture.h"
#include "acquisition/ReadingDefaults.h"
#include "core/TableColumns.h"
#include "instruments/LoggerSession.h"
#include "instruments/LoggerTable.h"
#include "sim/SimScriptReader.h"

namespace velora::instruments {
namespace {

// Directory of the simulator scripts, given to the build as a macro; it is also passed to
// ReadSimScript as its third argument.
constexpr char kScripts[] = VELORA_SOURCE_SCRIPTS;

// The checks are EXPECTs because the helper returns a value; a script that fails to load becomes a
// default SimScript, and the test then fails on its later checks.
sim::SimScript LoggerScript() {
    QFile file(QString::fromLatin1(kScripts) + QStringLiteral("/sound-level-logger.sim"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QString error;
    auto script = sim::ReadSimScript(file.readAll(), error, QString::fromLatin1(kScripts));
    EXPECT_TRUE(script) << error.toStdString();
    sim::SimScript s = script.value_or(sim::SimScript{});
    s.paced = false;  // the 20 KB dump would take 21 s at 9600 baud
    return s;
}

class LoggerPtyTest : public test::PtyFixture {
  protected:
    // The meter on COM1 with its reading settings, not yet probed.
    void Start(sim::SimScript script) {
        StartSimulator(std::move(script));
        if (IsSkipped())
            return;
        port.OpenComPort(0);
        state.Shell.ApparatusNumber = 109;
        acquisition::ApplyReadingDefaults(state, 109, QStringLiteral(" 1: Lydmåler"));
    }
};

TEST_F(LoggerPtyTest, ReadsSettingsStatusAndTheWholeDumpIntoTheTable) {
    Start(LoggerScript());
    if (IsSkipped())
        return;
    acquisition::ProbeApparatus(state, 109, memo);
    ASSERT_EQ(state.Shell.InstrumentConnected, 1) << memo.Lines().join(u'|').toStdString();
    ASSERT_TRUE(LoggerAnswers(state));
    const LoggerSettings settings = ReadLoggerSettings(state);
    ASSERT_TRUE(settings.Memory);
    EXPECT_EQ(settings.Memory->SeriesCount, 3);
    EXPECT_EQ(settings.Memory->Id, 7);
    ASSERT_TRUE(settings.Clock);
    EXPECT_EQ(settings.Clock->Date, QDate(2026, 12, 13));
    EXPECT_EQ(settings.Clock->TotalTimeIndex, 1);
    // Reading the settings leaves ExpectedReplyLength at 5.
    EXPECT_EQ(state.Serial.ExpectedReplyLength, 5);

    // A set-up command with binary bytes does not block the requests after it.
    SendLoggerSetup(state, IdCommand(0x0073));
    LoggerDownload download;
    // The status read is sized by the series count from the memory reply.
    StartStatusRead(state, download, settings.Memory->SeriesCount);
    const auto block = AwaitDownload(state, download);
    ASSERT_TRUE(block);
    const LoggerStatus list = ParseStatusBlock(*block);
    ASSERT_EQ(list.Series.size(), 3U);
    EXPECT_EQ(list.Series[2].Count, 10000);
    EXPECT_EQ(list.Series[2].Unit, QStringLiteral("dBA,slow"));

    // Series 3, with the 10000 samples the status list gave for it.
    StartSeriesRead(state, download, 3, 10000);
    const auto dump = AwaitDownload(state, download);
    ASSERT_TRUE(dump);
    // The dump is 21 header bytes plus two per sample: 21 + 2 * 10000 = 20021.
    EXPECT_EQ(dump->size(), 20021);
    const LoggerSeriesData data = ParseSeriesBlock(*dump, 10000, 2);
    ASSERT_TRUE(data.Matches);
    ASSERT_EQ(data.Samples.size(), 10000U);
    core::TableColumns table;
    PlaceSeries(table, data, list.Series[2].Unit);
    EXPECT_EQ(table.RowCount, 4396 + 2);
    // 10000 samples fill two blocks of 4396 rows and 1208 rows of the third, whose time column is
    // 7; the last sample, 9999, sits in row 10000 - 2 * 4396 = 1208 with time 9999 * 2.
    EXPECT_DOUBLE_EQ(table.ColumnValues[7][10000 - 2 * 4396], 9999.0 * 2);
    EXPECT_TRUE(data.Samples[0].Marked);
    EXPECT_FALSE(data.Samples[1].Marked);
}

TEST_F(LoggerPtyTest, ASilentLoggerEndsTheWait) {
    sim::SimScript script = LoggerScript();
    script.fault.fault = sim::Fault::Silence;
    Start(std::move(script));
    if (IsSkipped())
        return;
    EXPECT_FALSE(LoggerAnswers(state));
    LoggerDownload download;
    const std::int64_t start = state.Clock().NowMs();
    StartStatusRead(state, download, 3);
    EXPECT_FALSE(AwaitDownload(state, download));
    // The wait must give up within ten seconds on the state's clock.
    EXPECT_LT(state.Clock().NowMs() - start, 10000);
    EXPECT_FALSE(download.Running());
}

TEST_F(LoggerPtyTest, CommandLineListsSeriesAndSamples) {
    StartSimulator(LoggerScript());
    if (IsSkipped())
        return;
    // run starts the tool on the simulator's terminal with the given arguments and returns its
    // exit code and standard output.
    const auto run = [this](const QStringList& args) {
        QProcess cli;
        cli.start(QStringLiteral(VELORA_CLI_PATH),
                  QStringList{QStringLiteral("logger"), QStringLiteral("--port"),
                              simulator->SlavePath()} +
                      args);
        EXPECT_TRUE(cli.waitForFinished(30000));
        return std::make_pair(cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput()));
    };
    const auto [statusCode, statusOut] = run({QStringLiteral("--status")});
    EXPECT_EQ(statusCode, 0);
    // Each status line gives the number, sample count, start date and time, interval and unit of
    // one series.
    EXPECT_EQ(statusOut, QStringLiteral("series: 1 5 12-12-26 10:15:00 1 dBA,fast\n"
                                        "series: 2 8 12-12-26 11:00:00 10 dBC,imp\n"
                                        "series: 3 10000 13-12-26 08:00:00 2 dBA,slow\n"));
    const auto [seriesCode, samples] = run({QStringLiteral("--series"), QStringLiteral("2")});
    EXPECT_EQ(seriesCode, 0);
    // Series 2 has an interval of 10, so the times go 0, 10, 20; the last field is the mark, -1
    // when set.
    EXPECT_TRUE(samples.startsWith(QStringLiteral("sample: 0 55 0\nsample: 10 54.8 0\n")))
        << samples.toStdString();
    EXPECT_TRUE(samples.contains(QStringLiteral("sample: 30 57.5 -1\n")));
    // A series number the logger does not have gives exit code 1 and no output.
    const auto [missingCode, none] = run({QStringLiteral("--series"), QStringLiteral("4")});
    EXPECT_EQ(missingCode, 1);
    EXPECT_TRUE(none.isEmpty());
}

}  // namespace
}  // namespace velora::instruments
