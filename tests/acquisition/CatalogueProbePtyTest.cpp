// Every instrument's simulator script over a pseudo-terminal: the probe of its number connects,
// as it would to the instrument; and the command line's probe prints what it found.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "acquisition/ProbeApparatus.h"
#include "acquisition/PtyFixture.h"
#include "acquisition/ReadingDefaults.h"
#include "core/IntegerText.h"
#include "instruments/InstrumentTable.h"
#include "sim/SimScriptReader.h"

namespace velora::acquisition {
namespace {

// Zero-pads the number to three digits, so 7 gives "007.sim" in the catalogue scripts directory.
QString ScriptPath(int number) {
    return QStringLiteral(VELORA_CATALOGUE_SCRIPTS "/") +
           core::IntegerText(number).rightJustified(3, u'0') + QStringLiteral(".sim");
}

// Every number up to HighestRow that has a probe profile, except 40 and 132.
std::vector<int> ScriptedNumbers() {
    std::vector<int> numbers;
    for (int n = 1; n <= instruments::HighestRow; ++n) {
        if (instruments::ProfileOf(n) != nullptr && n != 40 && n != 132)
            numbers.push_back(n);
    }
    return numbers;
}

class CatalogueProbePtyTest : public test::PtyFixture, public ::testing::WithParamInterface<int> {
  protected:
    // A missing or unparsable script records a non-fatal failure and returns false. It also
    // returns false when the fixture has marked the test skipped after starting the simulator.
    bool Start(int number) {
        QFile file(ScriptPath(number));
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no script for " << number;
            return false;
        }
        QString error;
        std::optional<sim::SimScript> script = sim::ReadSimScript(file.readAll(), error);
        if (!script) {
            ADD_FAILURE() << error.toStdString();
            return false;
        }
        StartSimulator(std::move(*script));
        return !IsSkipped();
    }
};

// The apparatus number and its reading defaults are set before probing, as the probe reads them
// from state. On failure the memo lines are printed joined by '|'.
TEST_P(CatalogueProbePtyTest, TheScriptedInstrumentConnects) {
    const int number = GetParam();
    if (!Start(number))
        return;
    port.OpenComPort(0);
    ASSERT_TRUE(port.IsOpen(0));
    state.Shell.ApparatusNumber = static_cast<std::uint16_t>(number);
    ApplyReadingDefaults(state, number, QStringLiteral(" 1: Apparat"));
    ProbeApparatus(state, number, memo);
    EXPECT_EQ(state.Shell.InstrumentConnected, 1) << memo.Lines().join(u'|').toStdString();
}

// Names each instance "No" plus its number, e.g. No33.
INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueProbePtyTest, ::testing::ValuesIn(ScriptedNumbers()),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "No" + std::to_string(param.param);
                         });

// Reuses Start for fixed, non-parameterised tests of the command line's probe verb.
class ProbeVerbPtyTest : public CatalogueProbePtyTest {};

TEST_F(ProbeVerbPtyTest, PrintsTheInstrumentTheReplyAndTheLine) {
    if (!Start(33))
        return;
    QProcess cli;
    cli.start(QStringLiteral(VELORA_CLI_PATH),
              {QStringLiteral("probe"), QStringLiteral("--port"), simulator->SlavePath(),
               QStringLiteral("--apparatus"), QStringLiteral("33")});
    // The whole probe must finish within 20 seconds.
    ASSERT_TRUE(cli.waitForFinished(20000));
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    EXPECT_EQ(cli.exitCode(), 0) << out.toStdString();
    // Standard output must be exactly these five lines. The reply line allows trailing characters
    // after 1991.0; the raw reply also appears on standard error.
    const QRegularExpression shape(QStringLiteral(
        "^apparatus: 33\nname: Keithley 2000 multimeter\nconnected: yes\nreply: 1991\\.0[^\n]*\n"
        "line: 9600 N81\n$"));
    EXPECT_TRUE(shape.match(out).hasMatch()) << out.toStdString();
    EXPECT_TRUE(QString::fromUtf8(cli.readAllStandardError()).contains(QStringLiteral("1991.0")));
}

// A simulator that never answers must give exit code 1, "connected: no", and the timeout message
// on standard error.
TEST_F(ProbeVerbPtyTest, ASilentPortIsNotConnected) {
    sim::SimScript silent;
    silent.fault.fault = sim::Fault::Silence;
    StartSimulator(std::move(silent));
    if (IsSkipped())
        return;
    QProcess cli;
    cli.start(QStringLiteral(VELORA_CLI_PATH),
              {QStringLiteral("probe"), QStringLiteral("--port"), simulator->SlavePath(),
               QStringLiteral("--apparatus"), QStringLiteral("33")});
    ASSERT_TRUE(cli.waitForFinished(20000));
    EXPECT_EQ(cli.exitCode(), 1);
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("connected: no\n"))) << out.toStdString();
    EXPECT_TRUE(QString::fromUtf8(cli.readAllStandardError())
                    .contains(QStringLiteral("time out, Keithley 2000 slukket?")));
}

}  // namespace
}  // namespace velora::acquisition
