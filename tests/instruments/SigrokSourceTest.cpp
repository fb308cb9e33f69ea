// The sigrok device source: the typed spec, the names of quantities and units, the latest-value
// rule, and libsigrok's demo driver measured through the real cycle, lost mid-run, chosen,
// connected, stopped and connected again.

#include <libsigrok/libsigrok.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>

#include "acquisition/ApparatusNumbers.h"
#include "cli/SigrokVerb.h"
#include "core/CycleTestSupport.h"
#include "instruments/SigrokChoice.h"
#include "instruments/SigrokSource.h"

namespace velora::instruments {
namespace {

struct SpecCase {
    const char* Text;
    bool Ok;
    const char* Driver;  // when Ok
    std::size_t Settings;
    const char* Error;  // a part of the message when refused
};

TEST(SigrokSpecTest, ReadsDriverAndOptionsAndRefusesTheRest) {
    const SpecCase cases[] = {
        {"demo", true, "demo", 0, ""},
        {"uni-t-ut61e:conn=1a86.e008", true, "uni-t-ut61e", 1, ""},
        {"metex-me31:conn=/dev/ttyUSB0:serialcomm=600/7n2", true, "metex-me31", 2, ""},
        {"demo:analog_channels=2:logic_channels=0", true, "demo", 2, ""},
        {"", false, "", 0, "Ukendt driver"},
        {"Demo", false, "", 0, "Ukendt driver"},
        {"demo:conn", false, "", 0, "mangler en værdi"},
        {"demo:conn=", false, "", 0, "mangler en værdi"},
        {"demo:speed=9600", false, "", 0, "Ukendt indstilling"},
        {"demo:analog_channels=-1", false, "", 0, "Ugyldigt antal kanaler"},
        {"demo:analog_channels=65", false, "", 0, "Ugyldigt antal kanaler"},
        {"demo:conn=a:conn=b", false, "", 0, "to gange"},
        {"demo:conn=/dev/tty USB0", false, "", 0, "synlige tegn"},
        {"demo:conn=\x01", false, "", 0, "synlige tegn"},
    };
    for (const SpecCase& c : cases) {
        const SigrokSpecResult r = ParseSigrokSpec(c.Text);
        EXPECT_EQ(r.Ok, c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_EQ(r.Spec.Driver, c.Driver) << c.Text;
            EXPECT_EQ(r.Spec.Settings.size(), c.Settings) << c.Text;
        } else {
            EXPECT_TRUE(r.Error.contains(QString::fromUtf8(c.Error)))
                << c.Text << ": " << r.Error.toStdString();
        }
    }
    EXPECT_FALSE(ParseSigrokSpec(std::string(SigrokSpecLimit + 1, 'a')).Ok);
}

struct NameCase {
    int Quantity;
    int Unit;
    double Typical;
    const char16_t* Name;
    double Scale;
    std::optional<int> Digits = std::nullopt;
};

TEST(SigrokUnitsTest, NamesQuantityAndUnitWithThePrefixTheValuesNeed) {
    const NameCase cases[] = {
        {SR_MQ_VOLTAGE, SR_UNIT_VOLT, 5.0, u"U/V", 1.0},
        {SR_MQ_VOLTAGE, SR_UNIT_VOLT, 0.0123, u"U/mV", 1e3},
        {SR_MQ_VOLTAGE, SR_UNIT_VOLT, -0.0123, u"U/mV", 1e3},
        {SR_MQ_CURRENT, SR_UNIT_AMPERE, 2e-5, u"I/µA", 1e6},
        {SR_MQ_CURRENT, SR_UNIT_AMPERE, 0.0, u"I/A", 1.0},
        {SR_MQ_RESISTANCE, SR_UNIT_OHM, 4700.0, u"R/kohm", 1e-3},
        {SR_MQ_RESISTANCE, SR_UNIT_OHM, 2.2e6, u"R/Mohm", 1e-6},
        {SR_MQ_CAPACITANCE, SR_UNIT_FARAD, 4.7e-10, u"C/nF", 1e9},
        {SR_MQ_CAPACITANCE, SR_UNIT_FARAD, 1e-13, u"C/nF", 1e9},
        {SR_MQ_TEMPERATURE, SR_UNIT_CELSIUS, 1500.0, u"t/°C", 1.0},
        {SR_MQ_TEMPERATURE, SR_UNIT_KELVIN, 293.0, u"T/K", 1.0},
        {SR_MQ_MASS, SR_UNIT_GRAM, 12.5, u"m/g", 1.0},
        {SR_MQ_MASS, SR_UNIT_GRAM, 1250.0, u"m/kg", 1e-3},
        {SR_MQ_SOUND_PRESSURE_LEVEL, SR_UNIT_DECIBEL_SPL, 65.0, u"L/dB", 1.0},
        {SR_MQ_FREQUENCY, SR_UNIT_HERTZ, 50.0, u"f/Hz", 1.0},
        {SR_MQ_RELATIVE_HUMIDITY, SR_UNIT_PERCENTAGE, 45.0, u"RH/%", 1.0},
        {SR_MQ_GAIN, SR_UNIT_UNITLESS, 3.0, u"y/", 1.0},
        // With the meter's resolution: never a smaller prefix than its display's in that range.
        {SR_MQ_VOLTAGE, SR_UNIT_VOLT, 3e-9, u"U/mV", 1e3, 4},
        {SR_MQ_VOLTAGE, SR_UNIT_VOLT, 0.0, u"U/mV", 1e3, 4},
        {SR_MQ_VOLTAGE, SR_UNIT_VOLT, 0.35, u"U/mV", 1e3, 4},
        {SR_MQ_VOLTAGE, SR_UNIT_VOLT, 2.34, u"U/V", 1.0, 4},
        {SR_MQ_VOLTAGE, SR_UNIT_VOLT, 0.001, u"U/V", 1.0, 3},
        {SR_MQ_VOLTAGE, SR_UNIT_VOLT, 0.0, u"U/V", 1.0, 1},
        {SR_MQ_VOLTAGE, SR_UNIT_VOLT, 2e-6, u"U/µV", 1e6, 7},
        {SR_MQ_RESISTANCE, SR_UNIT_OHM, 0.5, u"R/Mohm", 1e-6, -3},
        {SR_MQ_RESISTANCE, SR_UNIT_OHM, 350.0, u"R/kohm", 1e-3, 0},
        {SR_MQ_CAPACITANCE, SR_UNIT_FARAD, 0.0, u"C/nF", 1e9, 12},
        {SR_MQ_CAPACITANCE, SR_UNIT_FARAD, 0.0, u"C/nF", 1e9, 30},
        {SR_MQ_RESISTANCE, SR_UNIT_OHM, 0.0, u"R/Mohm", 1e-6, -30},
        {SR_MQ_MASS, SR_UNIT_GRAM, 12.3456, u"m/g", 1.0, 4},
        {SR_MQ_TEMPERATURE, SR_UNIT_CELSIUS, 0.01, u"t/°C", 1.0, 6},
        {SR_MQ_VOLTAGE, SR_UNIT_VOLT, 3e-9, u"U/nV", 1e9, 1000},  // no resolution
    };
    for (const NameCase& c : cases) {
        const SigrokName n = SigrokNameFor({c.Quantity, c.Unit, 0}, c.Typical, c.Digits);
        EXPECT_EQ(n.YName, QString::fromUtf16(c.Name)) << c.Typical << " " << c.Digits.value_or(99);
        EXPECT_DOUBLE_EQ(n.Scale, c.Scale) << c.Typical;
    }
}

TEST(LatestValueCellTest, HandsOutOnlyTheNewestReadingSinceThePreviousTake) {
    LatestValueCell cell;
    EXPECT_FALSE(cell.TakeNew());
    cell.Put(1.0, {SR_MQ_VOLTAGE, SR_UNIT_VOLT, 0});
    cell.Put(2.0, {SR_MQ_VOLTAGE, SR_UNIT_VOLT, 0}, 3);
    const auto taken = cell.TakeNew();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Value, 2.0);
    EXPECT_EQ(taken->Digits, 3);
    EXPECT_FALSE(cell.TakeNew());
    cell.Put(3.0, {SR_MQ_VOLTAGE, SR_UNIT_VOLT, 0});
    cell.Reset();
    EXPECT_FALSE(cell.TakeNew());
}

const SigrokQuantity kVolt{SR_MQ_VOLTAGE, SR_UNIT_VOLT, SR_MQFLAG_DC};

class SigrokCycleTest : public test::CycleFixture {
  protected:
    SigrokCycleTest() {
        state.Shell.ApparatusNumber = acquisition::apparatus::SigrokDevice;
        cycle.InstallSource(&sigrok);
    }

    bool Connect(const QString& spec, const QString& channel = {}) {
        SigrokChoice choice(sigrok);
        return choice.ConnectNow(state, memo, spec, 0, channel);
    }

    // Waits (really) until the demo device delivered a reading after the ones seen so far.
    bool NewReadingArrived() {
        const std::uint64_t seen = sigrok.Device()->Cell().PutCount();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 3000) {
            if (sigrok.Device()->Cell().PutCount() > seen)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // Reads once through the source, as the cycle does at a due time.
    core::Reading ReadOnce() {
        sigrok.SendRequest(state);
        EXPECT_TRUE(sigrok.ReplyReady(state));
        return sigrok.ReadReply(state);
    }

    SigrokSource sigrok{source};
};

TEST_F(SigrokCycleTest, DemoChannelGivesTwentyPointsOnTheGridWithItsValuesAndName) {
    ASSERT_TRUE(Connect(QStringLiteral("demo"), QStringLiteral("A0")))
        << memo.Lines().join(u'|').toStdString();
    EXPECT_EQ(state.Store.YName, QStringLiteral("U/V"));
    EXPECT_EQ(state.Shell.InstrumentConnected, 1);
    state.Run.Interval = 0.1;
    state.Store.MaxPoints = 20;
    ASSERT_TRUE(cycle.PrepareRun(state));
    cycle.StartRun(state);
    ASSERT_TRUE(state.Run.TimerEnabled);
    ASSERT_TRUE(sigrok.Device()->Running());
    // Each due time finds a reading that arrived since the previous one.
    for (int ticks = 0; state.Run.TimerEnabled && ticks < 60; ++ticks) {
        if (clock.NowMs() + 50 >= state.Run.NextDueMs) {
            ASSERT_TRUE(NewReadingArrived());
        }
        clock.AdvanceMs(50);
        state.RunControl().Tick(state);
    }
    EXPECT_FALSE(state.Run.TimerEnabled);
    ASSERT_EQ(state.Store.PointCount, 20u);
    for (std::uint32_t k = 1; k <= 20; ++k) {
        // The run's grid: the first due time falls at the first tick after the start.
        EXPECT_NEAR(state.Store.XData[k], 0.1 * k, 1e-9) << k;
        // A0 is the demo's square wave of amplitude 10 V.
        EXPECT_EQ(std::fabs(state.Store.YData[1][k]), 10.0) << k;
    }
    EXPECT_EQ(state.Store.YName, QStringLiteral("U/V"));
    // The end of the run stopped the session; the device stays open for the next run.
    EXPECT_FALSE(sigrok.Device()->Running());
}

TEST_F(SigrokCycleTest, LatestReadingCountsAndNothingNewOverloadAndUnitChangeGiveNoSilentPoint) {
    ASSERT_TRUE(Connect(QStringLiteral("demo")));
    LatestValueCell& cell = sigrok.Device()->Cell();
    cell.Put(1.0, kVolt);
    cell.Put(2.0, kVolt);
    core::Reading r = ReadOnce();
    EXPECT_EQ(r.Status, core::ReadingStatus::Value);
    EXPECT_EQ(r.Value * r.UnitScale, 2.0);
    // Nothing arrived in the interval: no point, as from a meter that said nothing.
    EXPECT_EQ(ReadOnce().Status, core::ReadingStatus::Failed);
    // Overload: no point, and the memo says it once for a stretch of them.
    const qsizetype before = memo.Lines().size();
    for (int i = 0; i < 2; ++i) {
        cell.Put(std::numeric_limits<double>::infinity(), kVolt);
        EXPECT_EQ(ReadOnce().Status, core::ReadingStatus::Invalid);
    }
    EXPECT_EQ(memo.Lines().size(), before + 1);
    EXPECT_EQ(memo.Lines().back(), QString::fromUtf16(OverloadText));
    // The dial turned to current: the memo says it, the y name follows, the value is in mA.
    cell.Put(0.025, {SR_MQ_CURRENT, SR_UNIT_AMPERE, SR_MQFLAG_DC});
    r = ReadOnce();
    EXPECT_EQ(r.Status, core::ReadingStatus::Value);
    EXPECT_DOUBLE_EQ(r.Value * r.UnitScale, 25.0);
    EXPECT_EQ(state.Store.YName, QStringLiteral("I/mA"));
    EXPECT_EQ(memo.Lines().back(), QStringLiteral("Ny enhed: I/mA"));
    // A flag that changes (hold) is no new unit.
    cell.Put(0.030, {SR_MQ_CURRENT, SR_UNIT_AMPERE, SR_MQFLAG_DC | SR_MQFLAG_HOLD});
    EXPECT_DOUBLE_EQ(ReadOnce().Value * 1000.0, 30.0);
    EXPECT_EQ(memo.Lines().back(), QStringLiteral("Ny enhed: I/mA"));
}

// A sine near its zero crossing at the first reading: the axis follows the meter's range (0.1 mV
// resolution: mV), not the tiny first value (nV), and the values keep their size.
TEST_F(SigrokCycleTest, AFirstReadingNearZeroNamesTheAxisAsTheMetersRangeDoes) {
    ASSERT_TRUE(Connect(QStringLiteral("demo"), QStringLiteral("A1")));
    state.Store.YName.clear();
    LatestValueCell& cell = sigrok.Device()->Cell();
    cell.Put(3e-9, kVolt, 4);
    core::Reading r = ReadOnce();
    EXPECT_EQ(state.Store.YName, QStringLiteral("U/mV"));
    EXPECT_DOUBLE_EQ(r.Value * r.UnitScale, 3e-6);
    cell.Put(7.5, kVolt, 4);
    r = ReadOnce();
    EXPECT_DOUBLE_EQ(r.Value * r.UnitScale, 7500.0);
    EXPECT_EQ(state.Store.YName, QStringLiteral("U/mV"));
}

TEST_F(SigrokCycleTest, DeviceGoneMidRunEndsTheRunAtTheNextTickKeepingEveryPoint) {
    ASSERT_TRUE(Connect(QStringLiteral("demo"), QStringLiteral("A1")));
    // The demo device ends its acquisition by itself, as an unplugged meter does.
    ASSERT_TRUE(sigrok.Device()->SetTimeLimitMs(400));
    state.Run.Interval = 0.1;
    state.Store.MaxPoints = 100;
    ASSERT_TRUE(cycle.PrepareRun(state));
    cycle.StartRun(state);
    QElapsedTimer t;
    t.start();
    while (!sigrok.Device()->Cell().Ended() && t.elapsed() < 5000) {
        clock.AdvanceMs(50);
        state.RunControl().Tick(state);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(sigrok.Device()->Cell().Ended());
    const std::uint32_t points = state.Store.PointCount;
    clock.AdvanceMs(50);
    state.RunControl().Tick(state);
    EXPECT_FALSE(state.Run.TimerEnabled);
    // The reading asked for before the end is the last point; none is lost.
    EXPECT_GE(state.Store.PointCount, points);
    EXPECT_GT(points, 0u);
    const QString lost = QStringLiteral("Forbindelsen til apparatet er afbrudt (demo)");
    EXPECT_EQ(state.Run.LostText, lost);
    EXPECT_EQ(status.Messages.back(), lost);
    EXPECT_EQ(memo.Lines().count(lost), 1);
    EXPECT_TRUE(dialog.Texts().isEmpty());
}

TEST_F(SigrokCycleTest, ChoiceScansConnectsStopsAndConnectsAgain) {
    SigrokChoice choice(sigrok);
    ASSERT_TRUE(choice.SetSpec(QStringLiteral("demo")));
    choice.TakeScan(RunSigrokScan(sigrok.Library(), choice.ScanRequest()));
    ASSERT_EQ(choice.DeviceLines().size(), 1);
    EXPECT_TRUE(choice.DeviceLines()[0].startsWith(QStringLiteral("demo: ")));
    EXPECT_EQ(choice.ChannelLines(),
              QStringList({QStringLiteral("A0"), QStringLiteral("A1"), QStringLiteral("A2"),
                           QStringLiteral("A3"), QStringLiteral("A4")}));
    choice.SelectChannel(2);
    for (int round = 0; round < 2; ++round) {
        const auto request = choice.ConnectRequest();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->Channel, "A2");
        choice.ReleaseBefore();
        ASSERT_TRUE(
            choice.TakeConnection(state, memo, RunSigrokConnect(sigrok.Library(), *request)))
            << choice.Error().toStdString();
        ASSERT_NE(sigrok.Device(), nullptr);
        EXPECT_EQ(sigrok.Device()->Channel(), "A2");
        sigrok.SendStartCommand(state);
        EXPECT_TRUE(NewReadingArrived());
        sigrok.SendStopCommand(state);
        EXPECT_FALSE(sigrok.Device()->Running());
    }
}

struct RefusedCase {
    const char* Spec;
    const char* Channel;
    const char16_t* Message;
};

TEST_F(SigrokCycleTest, UnknownDriverMissingDeviceAndNoAnalogChannelAreRefusedInDanish) {
    const RefusedCase cases[] = {
        {"nosuchdriver", "", u"Ukendt driver \"nosuchdriver\""},
        {"demo:speed=1", "", u"Ukendt indstilling \"speed\""},
        {"demo:analog_channels=0:logic_channels=4", "",
         u"Enheden har ingen analog kanal og kan ikke bruges til målinger"},
        {"demo", "B7", u"Enheden har ingen analog kanal \"B7\""},
        {"uni-t-ut61e:conn=/dev/velora-no-such-port", "",
         u"Ingen enhed fundet med driveren \"uni-t-ut61e\" på \"/dev/velora-no-such-port\""},
    };
    for (const RefusedCase& c : cases) {
        memo.Clear();
        EXPECT_FALSE(Connect(QString::fromUtf8(c.Spec), QString::fromUtf8(c.Channel))) << c.Spec;
        ASSERT_FALSE(memo.Lines().isEmpty()) << c.Spec;
        EXPECT_EQ(memo.Lines().back(), QString::fromUtf16(c.Message)) << c.Spec;
        EXPECT_EQ(sigrok.Device(), nullptr) << c.Spec;
    }
}

// libsigrok is opened on first use: where it is not installed, connecting, scanning and the
// command line's scan say so and nothing is connected.
TEST_F(SigrokCycleTest, LibraryThatIsNotInstalledIsSaidInDanishWhereverItIsFirstUsed) {
    const QString missing =
        QStringLiteral("libsigrok kunne ikke indlæses (libvelora-no-such-sigrok.so.0)");
    SigrokSource absent{source, "libvelora-no-such-sigrok.so.0"};
    SigrokChoice choice(absent);
    for (const QString& spec : {QStringLiteral("demo"), QString()}) {
        memo.Clear();
        EXPECT_FALSE(choice.ConnectNow(state, memo, spec, 0, {}));
        EXPECT_EQ(choice.Error(), missing);
        EXPECT_EQ(memo.Lines(), QStringList{missing});
        EXPECT_EQ(absent.Device(), nullptr);
    }
    const expr::VerbOutput out = cli::RunSigrokVerb(absent.Library(), {QStringLiteral("--scan")});
    EXPECT_EQ(out.ExitCode, 1);
    EXPECT_EQ(out.Err, "velora-cli sigrok: " + missing.toStdString() + "\n");
    // The installed library still serves a source of its own beside it.
    EXPECT_TRUE(Connect(QStringLiteral("demo"))) << memo.Lines().join(u'|').toStdString();
}

}  // namespace
}  // namespace velora::instruments
