// The calculator link against the simulator's interface on a pseudo-terminal, paced at the
// interface's 9600 baud.

#include <QFile>
#include <QProcess>

#include "acquisition/InstrumentStartStep.h"
#include "acquisition/ProbeApparatus.h"
#include "acquisition/PtyFixture.h"
#include "acquisition/ReadingDefaults.h"
#include "acquisition/SerialReadingSource.h"
#include "core/IntegerText.h"
#include "core/MeasurementCycle.h"
#include "graph/RunAxes.h"
#include "instruments/CalculatorLabSource.h"
#include "instruments/LabLink.h"

namespace velora::instruments {
namespace {

// Each test drives the real serial code over the simulator's pseudo-terminal and returns at once
// when the fixture reports itself skipped, so no assertion runs without a terminal.
class LabLinkPtyTest : public test::PtyFixture {
  protected:
    // An interface that answers "cbldata" with data, connected as number.
    bool Connect(int number, std::vector<QByteArray> data) {
        sim::SimScript script;
        script.requestEnd.clear();
        script.paced = true;
        // One line at 9600 baud, no parity, eight data bits and one stop bit; with paced set, the
        // bytes are delivered at that rate, so the link's waits meet real transfer times.
        script.lines = {{9600, 'N', 8, 1}};
        script.link = sim::LinkScript{std::move(data), sim::LinkFault::None};
        StartSimulator(std::move(script));
        if (IsSkipped())
            return false;
        // Port index 0 is the one every link call below passes as its port argument, and the probe
        // needs it open.
        port.OpenComPort(0);
        state.Shell.ApparatusNumber = static_cast<std::uint16_t>(number);
        acquisition::ApplyReadingDefaults(state, number, QStringLiteral(" 1: Apparat"));
        // The probe is what sets InstrumentConnected, which Connect then reports; the number goes
        // to the shell state, the reading defaults and the probe alike.
        acquisition::ProbeApparatus(state, number, memo);
        // Joining the memo into the failure message shows what was exchanged when the probe fails.
        EXPECT_EQ(state.Shell.InstrumentConnected, 1) << memo.Lines().join(u'|').toStdString();
        return state.Shell.InstrumentConnected == 1;
    }
};

TEST_F(LabLinkPtyTest, ASentListReachesTheInterface) {
    if (!Connect(93, {}))
        return;
    const std::vector<double> values = {3, 0.25, 1};
    EXPECT_TRUE(SendLabList(state, 0, "L", true, values));
    // The list is checked by polling, since the simulator may not have decoded it yet when
    // SendLabList returns.
    ASSERT_TRUE(Eventually([&] { return !simulator->LinkLists().empty(); }));
    EXPECT_EQ(simulator->LinkLists().back(), values);
    // The probe's answer is binary: the memo shows it in hexadecimal, the acknowledge (56)
    // and the header of the data list.
    EXPECT_TRUE(memo.Lines().contains(
        QStringLiteral("Svar: 12 56 00 00 12 06 0b 00 02 00 04 07 63 62 6c 64 61 74 61 d8 02")))
        << memo.Lines().join(u'|').toStdString();
}

TEST_F(LabLinkPtyTest, FiveHundredValuesAreFetched) {
    // The strings run from "0.5" to "499.5", so checking the front and the back shows that no
    // value was lost or reordered at either end of a long paced transfer.
    std::vector<QByteArray> data;
    for (int i = 0; i < 500; ++i)
        data.push_back(core::IntegerText(i).toLatin1() + ".5");
    if (!Connect(103, data))
        return;
    // The request goes out first; ReceiveLabData then reads the interface's answer to it.
    RequestLabData(state, 0);
    std::vector<double> values;
    ASSERT_TRUE(ReceiveLabData(state, 0, values, {.ShowProgress = true}));
    ASSERT_EQ(values.size(), 500u);
    EXPECT_EQ(values.front(), 0.5);
    EXPECT_EQ(values.back(), 499.5);
    EXPECT_TRUE(memo.Lines().back().startsWith(QStringLiteral("Læser byte")));
}

TEST_F(LabLinkPtyTest, AShortRunOfTheSecondLab) {
    if (!Connect(103, {"20.5", "21"}))
        return;
    // serial is shared by the lab source and the start step below, which takes its menus.
    acquisition::SerialReadingSource serial;
    CalculatorLabSource source(serial);
    acquisition::StartStepSettings settings;
    core::MeasurementCycle cycle;
    cycle.InstallSource(&source);
    // The run axes hook installs the instrument start step, so preparing the run also reaches the
    // instrument.
    cycle.Hooks().PrepareRunAxes.Fill([&](core::AppState& s) {
        graph::RunAxesOptions options;
        options.InstrumentStartStep = [&](core::AppState& st, graph::RunAxesResult& r) {
            acquisition::InstrumentStartStep(st, r, settings, serial.Menus());
        };
        graph::PrepareRunAxes(s, options);
    });
    // With a half-second interval the start list carries 0.5, and after three points the run turns
    // its timer off.
    state.Run.Interval = 0.5;
    state.Store.MaxPoints = 3;
    state.Graphics.Frame.ymax = 30;  // the readings are in view: no note between them
    ASSERT_TRUE(cycle.PrepareRun(state));
    cycle.StartRun(state);
    // Ticks follow the state's clock until the run ends, with 30 s as a bound so a stuck link
    // cannot hang the test.
    const std::int64_t limit = state.Clock().NowMs() + 30000;
    while (state.Run.TimerEnabled && state.Clock().NowMs() < limit) {
        state.Clock().BusyWaitMs(core::MsToNextTick(state));
        cycle.Tick(state);
    }
    // The start sent the sampling list, each reading the one-value command.
    const auto lists = simulator->LinkLists();
    // At least four lists: the start list and one command per reading.
    ASSERT_GE(lists.size(), 4u);
    EXPECT_EQ(lists.front(), (std::vector<double>{3, 0.5, -1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(lists.back(), (std::vector<double>{12, 41, 0}));
    // The interface answers each one-value command with its list's next element.
    ASSERT_EQ(state.Store.PointCount, 3u);
    // The readings sit at indexes 1 to 3; with only two data elements, the third reading is 20.5
    // again, because the interface starts its list over.
    EXPECT_EQ(state.Store.YData[1][1], 20.5);
    EXPECT_EQ(state.Store.YData[1][2], 21);
    EXPECT_EQ(state.Store.YData[1][3], 20.5);
    // Every reading counts in the same progress line.
    EXPECT_EQ(memo.Lines().filter(QStringLiteral("Læser byte")).size(), 1)
        << memo.Lines().join(u'|').toStdString();
}

// The command-line tool opens the simulator's terminal by its path, so neither Connect nor the
// fixture's port is used.
TEST_F(LabLinkPtyTest, TheCommandLineSendsAndFetches) {
    sim::SimScript script;
    script.requestEnd.clear();
    script.link = sim::LinkScript{{"1.5", "-2"}, sim::LinkFault::None};
    StartSimulator(std::move(script));
    if (IsSkipped())
        return;
    QProcess cli;
    // --send takes the list as comma-separated text, and --fetch reads the interface's data back
    // in the same run.
    cli.start(QStringLiteral(VELORA_CLI_PATH),
              {QStringLiteral("link"), QStringLiteral("--port"), simulator->SlavePath(),
               QStringLiteral("--apparatus"), QStringLiteral("94"), QStringLiteral("--send"),
               QStringLiteral("1,0"), QStringLiteral("--fetch")});
    ASSERT_TRUE(cli.waitForFinished(30000));
    // Standard error goes into the failure message.
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(cli.readAllStandardOutput()),
              QStringLiteral("sent: yes\ncount: 2\nvalue: 1.5\nvalue: -2\n"));
    // The simulator's last decoded list shows what --send put on the line.
    EXPECT_EQ(simulator->LinkLists().back(), (std::vector<double>{1, 0}));
}

}  // namespace
}  // namespace velora::instruments
