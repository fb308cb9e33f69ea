// Ten-point runs of catalogue instruments against their simulator scripts over a pseudo-terminal:
// connected by the probe, read through the real measurement cycle on the real clock.

#include <QFile>
#include <set>

#include "acquisition/ProbeApparatus.h"
#include "acquisition/PtyFixture.h"
#include "acquisition/ReadingDefaults.h"
#include "acquisition/SerialReadingSource.h"
#include "core/IntegerText.h"
#include "core/MeasurementCycle.h"
#include "sim/SimScriptReader.h"

namespace velora::acquisition {
namespace {

// One catalogue instrument's run. Number picks both the simulator script and the instrument, and
// Interval is the run interval in seconds.
struct RunCase {
    int Number;
    double Interval;
    double Low;  // every value lies in [Low, High]
    double High;
    bool Rising;  // the script's replies grow, so the values are not all alike
};

// The pseudo-terminal fixture supplies state, port, memo and the simulator. Each RunCase below
// becomes one parameterised instance.
class ReadingPtyTest : public test::PtyFixture, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ReadingPtyTest, TenPointsThroughTheCycle) {
    const RunCase c = GetParam();
    // The script name is the instrument number padded to three digits, so 33 reads "033.sim" from
    // the catalogue script folder.
    QFile file(QStringLiteral(VELORA_CATALOGUE_SCRIPTS "/") +
               core::IntegerText(c.Number).rightJustified(3, u'0') + QStringLiteral(".sim"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString error;
    std::optional<sim::SimScript> script = sim::ReadSimScript(file.readAll(), error);
    ASSERT_TRUE(script) << error.toStdString();
    StartSimulator(std::move(*script));
    // If the fixture marked the test as skipped while starting the simulator, nothing more is run.
    if (IsSkipped())
        return;
    port.OpenComPort(0);
    state.Shell.ApparatusNumber = static_cast<std::uint16_t>(c.Number);
    ApplyReadingDefaults(state, c.Number, QStringLiteral(" 1: Apparat"));
    ProbeApparatus(state, c.Number, memo);
    // The probe must leave the instrument connected. On failure the memo lines, joined with '|',
    // show what the probe saw.
    ASSERT_EQ(state.Shell.InstrumentConnected, 1) << memo.Lines().join(u'|').toStdString();

    SerialReadingSource source;
    core::MeasurementCycle cycle;
    cycle.InstallSource(&source);
    state.Run.Interval = c.Interval;
    state.Store.MaxPoints = 10;
    ASSERT_TRUE(cycle.PrepareRun(state));
    cycle.StartRun(state);
    // The deadline is fourteen intervals of wall time in milliseconds: 0.2 s gives 2800 ms and 1.0
    // s gives 14000 ms. That leaves four spare intervals beyond the ten points.
    const std::int64_t limit =
        state.Clock().NowMs() + static_cast<std::int64_t>(c.Interval * 14000);
    // The loop ends when the cycle switches its timer off after MaxPoints, or when the deadline
    // passes.
    while (state.Run.TimerEnabled && state.Clock().NowMs() < limit) {
        // This waits on the real clock up to the next tick, then lets the cycle do that tick's
        // work.
        state.Clock().BusyWaitMs(core::MsToNextTick(state));
        cycle.Tick(state);
    }
    ASSERT_EQ(state.Store.PointCount, 10u) << memo.Lines().join(u'|').toStdString();
    std::set<double> values;
    // Points are numbered from 1. Each y must lie within the case's range, and every x must be
    // strictly later than the one before.
    for (std::uint32_t i = 1; i <= 10; ++i) {
        const double y = state.Store.YData[1][i];
        EXPECT_GE(y, c.Low) << i;
        EXPECT_LE(y, c.High) << i;
        values.insert(y);
        if (i > 1) {
            EXPECT_GT(state.Store.XData[i], state.Store.XData[i - 1]);
        }
    }
    // Rising cases need at least two distinct values. The others, such as 89 with Low equal to
    // High, must give one value ten times.
    EXPECT_EQ(values.size() > 1, c.Rising);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, ReadingPtyTest,
    ::testing::Values(RunCase{33, 0.2, 1.2, 1.6, true}, RunCase{12, 1.0, 1.2, 1.5, true},
                      RunCase{89, 1.0, 1.234, 1.234, false}, RunCase{137, 1.0, 25.0, 45.0, true},
                      RunCase{10, 1.0, 100.0, 101.0, true}, RunCase{101, 0.5, 1.2, 1.5, true},
                      // Frames the meters send unasked once the probe spoke to them.
                      RunCase{49, 1.0, 1012.9, 1013.5, true},
                      RunCase{51, 1.0, 1234.0, 1277.0, true}, RunCase{55, 1.0, 6.99, 7.03, true}),
    [](const ::testing::TestParamInfo<RunCase>& param) {
        // Instance names become "No" plus the instrument number, for example No33.
        return "No" + std::to_string(param.param.Number);
    });

}  // namespace
}  // namespace velora::acquisition
