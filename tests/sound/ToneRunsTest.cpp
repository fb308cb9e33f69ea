// The amplitude and sweep runs on the scripted sound devices and the fake clock.

#include <gtest/gtest.h>

#include "acquisition/ProbeApparatus.h"
#include "core/CycleTestSupport.h"
#include "sound/ToneRuns.h"
#include "support/ScriptedSound.h"

namespace velora::sound {
namespace {

class ToneRunsTest : public test::CycleFixture {
  protected:
    ToneRunsTest() {
        // The tone run kinds must be installed on the cycle before any run can be prepared or
        // started.
        InstallToneKinds(state, cycle, runs);
        // Runs of ten samples at ±2700: smoothed, half their range is 10 % of full scale.
        in.Sample = [](int i) { return static_cast<std::int16_t>((i / 10) % 2 ? 2700 : -2700); };
        state.Shell.SimulationOn = 1;
    }
    test::ScriptedSoundIn in;
    test::ScriptedSoundOut out;
    // `runs` is declared after `in` and `out`, so both are constructed before it is built from
    // them.
    ToneRuns runs{state, in, out};
};

// A recording is waited for as long as it takes plus half a second, then given up and stopped.
TEST_F(ToneRunsTest, RecordingsAreWaitedForByTheirLength) {
    struct Case {
        int polls;
        bool done;
    };
    // 150 polls finish, while a million never finish within the wait.
    for (const Case c : {Case{150, true}, Case{1000000, false}}) {
        in.PollsUntilDone = c.polls;
        in.Stops = 0;
        const std::int64_t before = clock.NowMs();
        // 2205 samples are 100 ms at 22050 per second, so giving up takes 100 + 500 ms of the fake
        // clock.
        const auto r = runs.Record(2205 + SettlingSamples);
        EXPECT_EQ(r.has_value(), c.done);
        // Only a recording that was given up is stopped.
        EXPECT_EQ(in.Stops, c.done ? 0 : 1);
        if (!c.done) {
            EXPECT_NEAR(static_cast<double>(clock.NowMs() - before), 100 + 500, 5);
        }
    }
}

// The connection test that accepts the sound card gives the tone settings their defaults; a
// refused card leaves them.
TEST_F(ToneRunsTest, AcceptingTheSoundCardRestoresTheToneDefaults) {
    for (const bool card : {false, true}) {
        SCOPED_TRACE(card);
        runs.Tones.ToneFrequency = 1000;
        runs.Tones.ToneOn = true;
        runs.Tones.XInCm = true;
        runs.Tones.XStepCm = 4;
        runs.Tones.SweepStart = 300;
        runs.Tones.SweepStepTime = 1.5;
        runs.Tones.SweepMeasure = true;
        // The slot is cleared and refilled on each pass so its answer follows `card`.
        state.Sound().CaptureDeviceExists.Clear();
        state.Sound().CaptureDeviceExists.Fill([card] { return card; });
        // Probing apparatus 40 reads that slot: a true answer resets every tone setting set above
        // to ToneState's defaults, and a false one keeps them.
        acquisition::ProbeApparatus(state, 40, memo);
        const ToneState defaults;
        const ToneState& t = runs.Tones;
        EXPECT_EQ(t.ToneFrequency, card ? defaults.ToneFrequency : 1000);
        EXPECT_EQ(t.ToneOn, card ? defaults.ToneOn : true);
        EXPECT_EQ(t.XInCm, card ? defaults.XInCm : true);
        EXPECT_EQ(t.XStepCm, card ? defaults.XStepCm : 4);
        EXPECT_EQ(t.SweepStart, card ? defaults.SweepStart : 300);
        EXPECT_EQ(t.SweepStepTime, card ? defaults.SweepStepTime : 1.5);
        EXPECT_EQ(t.SweepMeasure, card ? defaults.SweepMeasure : true);
    }
    EXPECT_EQ(ToneState{}.ToneFrequency, 440);
    EXPECT_EQ(ToneState{}.SweepStop, 1200);
}

TEST_F(ToneRunsTest, AmplitudeRunTakesItsPoints) {
    struct Case {
        bool continuous;
        bool inCm;
    };
    // The cases are continuous with x in seconds, continuous with x in cm, and one point per
    // start.
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.continuous * 10 + c.inCm);
        state.Run.Continuous = c.continuous;
        state.Run.Interval = 0.2;
        state.Store.MaxPoints = 3;
        runs.Tones.XInCm = c.inCm;
        runs.Tones.XStartCm = 5;
        runs.Tones.XStepCm = 2;
        ASSERT_TRUE(runs.PrepareAmplitude(cycle));
        EXPECT_EQ(state.Store.YName, QStringLiteral("amp/%"));
        EXPECT_EQ(state.Store.XName, c.inCm ? QStringLiteral("x/cm") : QStringLiteral("t/s"));
        // A continuous run takes all three points from one start, whereas otherwise each start
        // takes one point, so three starts are needed.
        for (int press = 0; press < (c.continuous ? 1 : 3); ++press) {
            cycle.StartRun(state);
            RunTicks(100);
        }
        ASSERT_EQ(state.Store.PointCount, 3u);
        for (std::uint32_t k = 1; k <= 3; ++k)
            EXPECT_NEAR(state.Store.YData[1][k], 10.0, 1e-9);
        if (c.inCm)
            EXPECT_DOUBLE_EQ(state.Store.XData[3], 9.0);
        else
            EXPECT_LT(state.Store.XData[1], state.Store.XData[2]);
        EXPECT_EQ(in.Starts.back().Count, 1024 + SettlingSamples);
        EXPECT_EQ(in.Starts.back().Rate, 22050u);
    }
}

TEST_F(ToneRunsTest, AmplitudeRunPlaysItsToneOnceEachReading) {
    state.Run.Interval = 0.2;
    state.Store.MaxPoints = 2;
    runs.Tones.ToneOn = true;
    runs.Tones.SweepStepTime = 0.1;
    ASSERT_TRUE(runs.PrepareAmplitude(cycle));
    cycle.StartRun(state);
    RunTicks(100);
    // Two readings give two plays, each 2205 samples long (0.1 s at 22050 per second) and played
    // once.
    ASSERT_EQ(out.Plays.size(), 2u);
    EXPECT_EQ(out.Plays[0].Values.size(), 2205u);
    EXPECT_EQ(out.Plays[0].Loops, 1);
    // With the tone on, each reading records 512 samples plus the settling ones.
    EXPECT_EQ(in.Starts.back().Count, 512 + SettlingSamples);
}

TEST_F(ToneRunsTest, MissingOutputIsReported) {
    // The output device refuses with this text. Both kinds of run show it and leave the timer off.
    out.InitAnswer = {false, QStringLiteral("Lydkortet »x« findes ikke")};
    runs.Tones.ToneOn = true;
    EXPECT_FALSE(runs.PrepareAmplitude(cycle));
    EXPECT_FALSE(runs.StartSweep(cycle));
    EXPECT_EQ(dialog.Texts(), (QStringList{QStringLiteral("Lydkortet »x« findes ikke"),
                                           QStringLiteral("Lydkortet »x« findes ikke")}));
    EXPECT_FALSE(state.Run.TimerEnabled);
}

TEST_F(ToneRunsTest, SweepStepsThroughItsFrequencies) {
    struct Case {
        bool measure;
        QString xName;
    };
    for (const Case& c : {Case{false, QStringLiteral("t/s")}, Case{true, QStringLiteral("f/Hz")}}) {
        SCOPED_TRACE(c.measure);
        // 70 to 100 in steps of 10 gives four steps, 60 + 10k for k = 1 to 4.
        runs.Tones.SweepStart = 70;
        runs.Tones.SweepStop = 100;
        runs.Tones.SweepStep = 10;
        runs.Tones.SweepMeasure = c.measure;
        out.Stops = 0;
        ASSERT_TRUE(runs.StartSweep(cycle));
        EXPECT_EQ(state.Store.XName, c.xName);
        RunTicks(100);
        EXPECT_FALSE(state.Run.TimerEnabled);
        ASSERT_EQ(state.Store.PointCount, 4u);
        for (std::uint32_t k = 1; k <= 4; ++k) {
            const double f = 60.0 + 10 * k;
            // Measuring puts frequency on x and the 10 % amplitude on y. Otherwise y holds the
            // frequency.
            if (c.measure) {
                EXPECT_DOUBLE_EQ(state.Store.XData[k], f);
                EXPECT_NEAR(state.Store.YData[1][k], 10.0, 1e-9);
            } else {
                EXPECT_DOUBLE_EQ(state.Store.YData[1][k], f);
            }
        }
        // Each step's tone is 1323 samples, the length SweepToneLength(0.05) gives in the buffer
        // tests.
        EXPECT_EQ(out.Plays.back().Values.size(), 1323u);
        EXPECT_GE(out.Stops, 1);  // the end of the run stops the last tone
        EXPECT_EQ(state.Run.AcquisitionKind, core::AcquireTimedReading);
    }
}

}  // namespace
}  // namespace velora::sound
