// The sound face on scripted devices: what a recording asks of the device and keeps, the test
// signals, stopping, failing devices and playing back.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/MeasurementCycle.h"
#include "sound/SoundFace.h"
#include "sound/SoundView.h"
#include "sound/TestSignals.h"
#include "support/ScriptedSound.h"
#include "support/StateFixture.h"

namespace velora::sound {
namespace {

class SoundFaceTest : public test::StateFixture {
  protected:
    SoundFaceTest() {
        // Every sound slot is cleared before the view fills its own. The parameter dialog always
        // accepts, and the face is entered with apparatus 40.
        state.Sound().ForEach([](core::SlotBase& slot) { slot.Clear(); });
        FillSoundViewSlots(state, view);
        face.SetParameterDialog([] { return true; });
        state.Shell.ApparatusNumber = 40;
        face.Enter();
    }

    // Ticks until the run ends (at most `limit` ticks).
    void RunToEnd(int limit = 20) {
        // The loop stops as soon as the timer goes off.
        for (int i = 0; i < limit && state.Run.TimerEnabled; ++i)
            face.CaptureTick();
    }

    // Members are built in declaration order, so the view and the scripted devices exist before
    // face is constructed with references to them.
    SoundView view{state};
    test::ScriptedSoundIn in;
    test::ScriptedSoundOut out;
    SoundFace face{state, view, in, out};
};

TEST_F(SoundFaceTest, RecordingKeepsTheSamplesAfterTheSkippedOnes) {
    struct Case {
        std::uint16_t RateIndex;
        int MaxPoints;
        int Recorded;
        std::uint32_t Rate;
        int Stride;
        double Interval;
    };
    // Rate index 0 is 44100 and keeps every sample. Index 3 is 11025 and keeps every second one,
    // so the interval is 2 / 11025. The count asked of the device is larger than MaxPoints ×
    // stride by the skipped start: 148 = 128 + 20 and 2088 = 2 × 1024 + 40.
    const Case cases[] = {{0, 128, 148, 44100, 1, 1.0 / 44100},
                          {3, 1024, 2088, 11025, 2, 2.0 / 11025}};
    for (const Case& c : cases) {
        in.Starts.clear();
        state.SoundView.RateIndex = c.RateIndex;
        state.Store.MaxPoints = c.MaxPoints;
        face.Measure();
        ASSERT_TRUE(state.Run.TimerEnabled);
        RunToEnd();
        ASSERT_EQ(in.Starts.size(), 1u);
        EXPECT_EQ(in.Starts[0].Count, c.Recorded);
        EXPECT_EQ(in.Starts[0].Rate, c.Rate);
        EXPECT_EQ(state.Store.SoundCount, c.MaxPoints);
        EXPECT_DOUBLE_EQ(state.Store.SoundInterval, c.Interval);
        for (int k : {1, 2, c.MaxPoints})
            EXPECT_EQ(state.Store.SoundSamples[k], 20 + c.Stride * (k - 1)) << k;
        EXPECT_EQ(state.SoundView.SoundRunState, core::SoundIdle);
    }
}

TEST_F(SoundFaceTest, ClickPlaysBeforeTheRecordingStarts) {
    state.SoundView.RateIndex = 1;
    state.SoundView.TestSignal = SignalClick2048;
    state.Store.MaxPoints = 1024;
    face.Measure();
    ASSERT_EQ(out.Plays.size(), 1u);
    const auto& click = out.Plays[0];
    // Rate index 1 is 22050, and the click is played once.
    EXPECT_EQ(click.Rate, 22050u);
    EXPECT_EQ(click.Loops, 1);
    ASSERT_EQ(click.Values.size(), 1024u);
    for (int i = 0; i < 1024; ++i) {
        // A 2048 Hz sine of amplitude 30000 sounds only on samples 200 to 309, 110 samples; the
        // rest of the 1024 samples are silence.
        const double want =
            i >= 200 && i < 310
                ? std::round(30000 * std::sin(2 * std::numbers::pi * 2048 * i / 22050.0))
                : 0.0;
        ASSERT_EQ(click.Values[static_cast<std::size_t>(i)], want) << i;
    }
    EXPECT_EQ(clock.NowMs(), 10);  // recording starts 0.01 s after the click
    EXPECT_EQ(in.Starts.size(), 1u);
}

TEST_F(SoundFaceTest, LongTestSignalsOutlastTheRecording) {
    struct Case {
        std::uint16_t RateIndex;
        int MaxPoints;
        std::uint32_t Rate;
    };
    for (const Case& c : {Case{0, 128, 44100}, Case{0, 4096, 44100}, Case{3, 4096, 11025},
                          Case{0, 100000, 44100}}) {
        out.Plays.clear();
        state.SoundView.RateIndex = c.RateIndex;
        // At each rate the 440 signal lasts at least 0.1 s of samples plus the recording, but
        // never beyond PlayBufferLimit, which the 100000 case reaches.
        state.SoundView.TestSignal = Signal440;
        state.Store.MaxPoints = c.MaxPoints;
        face.Measure();
        RunToEnd();
        ASSERT_EQ(out.Plays.size(), 1u);
        const auto length = static_cast<int>(out.Plays[0].Values.size());
        const int recorded = in.Starts.back().Count;
        EXPECT_GE(length, std::min(static_cast<int>(0.1 * c.Rate) + recorded, PlayBufferLimit))
            << c.MaxPoints;
        EXPECT_LE(length, PlayBufferLimit);
        // The player is marked stopped so that the next case plays again.
        state.SoundView.Playing = false;
    }
}

TEST_F(SoundFaceTest, WhiteNoiseComesFromTheProgramsRandomSource) {
    core::SeededRandom random(7);
    state.InstallRandom(random);
    state.SoundView.TestSignal = SignalWhiteNoise;
    state.Store.MaxPoints = 128;
    face.Measure();
    ASSERT_EQ(out.Plays.size(), 1u);
    core::SeededRandom again(7);
    for (std::size_t i = 0; i < 3; ++i) {
        // Each noise value is the sum of three draws below 10000 less 15000, so it lies between
        // -15000 and 14997. A generator seeded alike reproduces the values.
        const int want = static_cast<int>(again.Below(10000)) +
                         static_cast<int>(again.Below(10000)) +
                         static_cast<int>(again.Below(10000)) - 15000;
        EXPECT_EQ(out.Plays[0].Values[i], want);
    }
}

TEST_F(SoundFaceTest, StopDuringAContinuousRunShowsTheRecordingInProgressThenEnds) {
    state.SoundView.SoundRunState = core::SoundContinuous;
    state.Store.MaxPoints = 256;
    // In continuous mode Measure only starts the timer. The first tick starts the recording, and
    // Stop during it lets that recording finish after two polls without starting another.
    in.PollsUntilDone = 2;
    face.Measure();
    ASSERT_TRUE(state.Run.TimerEnabled);
    EXPECT_TRUE(in.Starts.empty());  // the timer starts each recording
    face.CaptureTick();
    ASSERT_EQ(in.Starts.size(), 1u);
    face.Stop();
    RunToEnd();
    EXPECT_FALSE(state.Run.TimerEnabled);
    EXPECT_EQ(in.Starts.size(), 1u);
    EXPECT_EQ(state.Store.SoundCount, 256);
    EXPECT_EQ(state.Store.SoundSamples[1], 20);
}

TEST_F(SoundFaceTest, AFailedInputCallEndsTheRunAndSaysWhy) {
    for (bool continuous : {false, true}) {
        dialog = test::ScriptedMessageDialog();
        status.Messages.clear();
        state.SoundView.SoundRunState = continuous ? core::SoundContinuous : core::SoundIdle;
        // The device refuses to start. In both modes the run ends idle and the status line shows
        // the device's text; only the continuous mode also shows a dialog.
        in.StartAnswer = {false, QStringLiteral("Enheden kan ikke åbnes")};
        face.Measure();
        RunToEnd();
        EXPECT_FALSE(state.Run.TimerEnabled) << continuous;
        EXPECT_EQ(state.SoundView.SoundRunState, core::SoundIdle) << continuous;
        EXPECT_FALSE(state.SoundView.CaptureBusy);
        ASSERT_FALSE(status.Messages.isEmpty());
        EXPECT_EQ(status.Messages.last(), QStringLiteral("Enheden kan ikke åbnes"));
        EXPECT_EQ(dialog.Texts().size(), continuous ? 1 : 0);
    }
}

TEST_F(SoundFaceTest, ASecondMeasureDuringARecordingIsIgnored) {
    state.Store.MaxPoints = 128;
    // The recording is still polling when Measure is pressed again, and that press starts nothing.
    in.PollsUntilDone = 3;
    face.Measure();
    face.CaptureTick();
    face.Measure();
    RunToEnd();
    EXPECT_EQ(in.Starts.size(), 1u);
}

TEST_F(SoundFaceTest, TooManySamplesAtTheSlowRateAreCutAndSaid) {
    state.SoundView.RateIndex = 3;
    state.Store.MaxPoints = 100000;
    face.Measure();
    // 100000 samples at 11025 are cut to 50006, keeping the count asked of the device within
    // SoundCapacity; the status line reports the cut.
    EXPECT_EQ(state.Store.MaxPoints, 50006);
    EXPECT_LE(in.Starts.back().Count, core::SoundCapacity);
    EXPECT_TRUE(
        status.Messages.last().startsWith(QStringLiteral("Antal målinger sat ned til 50006")));
}

TEST_F(SoundFaceTest, ARunShowingMoreThan4096SamplesIsNotStoppedForRoom) {
    core::MeasurementCycle cycle;
    // Ticks go through the measurement cycle, whose capture hook calls the face, as in a real run.
    cycle.Hooks().CaptureTick.Fill([this](core::AppState&) { face.CaptureTick(); });
    state.SoundView.SoundRunState = core::SoundContinuous;
    state.Store.MaxPoints = 10000;
    state.Store.SoundBlockSize = 4396;
    face.Measure();
    for (int i = 0; i < 8; ++i)
        cycle.Tick(state);
    EXPECT_TRUE(state.Run.TimerEnabled);
    // With a block size of 4396 the store shows 4396 points, and the run keeps going without any
    // dialog about room.
    EXPECT_EQ(state.Store.PointCount, 4396u);
    EXPECT_TRUE(dialog.Texts().isEmpty());
}

class SoundPlayTest : public SoundFaceTest {
  protected:
    // A sine of `cycles` periods over `count` samples, starting on a falling slope.
    void SetSamples(int count, double periods) {
        // -1000 × sin starts every sine on a falling slope; the interval is set for 44100 samples
        // per second.
        for (int i = 1; i <= count; ++i)
            state.Store.SoundSamples[i] = static_cast<std::int16_t>(
                std::lround(-1000 * std::sin(2 * std::numbers::pi * periods * i / count)));
        state.Store.SoundCount = count;
        state.Store.SoundInterval = 1.0 / 44100;
    }
};

TEST_F(SoundPlayTest, LoopsWholePeriodsAtTheRecordingsRate) {
    // 2000 samples over 10 periods give 200 samples per period.
    SetSamples(2000, 10);
    face.Play();
    ASSERT_EQ(out.Plays.size(), 1u);
    EXPECT_EQ(out.Plays[0].Rate, 44100u);
    EXPECT_EQ(out.Plays[0].Loops, 256);
    EXPECT_GE(out.Plays[0].Values.front(), 0);
    EXPECT_TRUE(state.SoundView.Playing);
    // Play works as a toggle: while playing, it stops the device.
    face.Play();  // a second press stops it
    EXPECT_FALSE(state.SoundView.Playing);
    EXPECT_EQ(out.Stops, 1);
}

TEST_F(SoundPlayTest, TooShortAStretchIsNotPlayed) {
    // Two periods over 600 samples give 300 samples each. Nothing is played, and no dialog is
    // shown either.
    SetSamples(600, 2);  // one whole period of 300 samples lies between the trimmed ends
    face.Play();
    EXPECT_TRUE(out.Plays.empty());
    EXPECT_TRUE(dialog.Texts().isEmpty());
}

TEST_F(SoundPlayTest, AWaveFileIsPlayedOnceAtItsRateAndWaitedFor) {
    SetSamples(48000, 100);
    state.Store.SoundInterval = 1.0 / 48000;
    state.Store.FileExtension = QStringLiteral(".wav");
    state.SoundView.WaveSampleRate = 48000;
    face.Play();
    ASSERT_EQ(out.Plays.size(), 1u);
    EXPECT_EQ(out.Plays[0].Rate, 48000u);
    EXPECT_EQ(out.Plays[0].Loops, 1);
    // A .wav is played once at its own rate, as it stands.
    EXPECT_EQ(out.Plays[0].Values.size(), 47999u);  // samples 1..count - 1, untrimmed
    // The device never says it is done: the wait ends a second after the file's length.
    EXPECT_GE(clock.NowMs(), 1999);
    // On the fake clock the file lasts 1 s, and the wait ends one more second later.
    EXPECT_LE(clock.NowMs(), 2010);
    EXPECT_FALSE(state.SoundView.Playing);
    EXPECT_EQ(out.Stops, 1);
}

TEST_F(SoundPlayTest, NoDataAndNoDeviceAreSaid) {
    face.Play();
    EXPECT_EQ(dialog.Texts(), QStringList{QStringLiteral("Der er ingen data")});
    SetSamples(2000, 10);
    // The output device then fails to open, and its text is shown in the dialog.
    out.InitAnswer = {false, QStringLiteral("Ingen lydenhed")};
    face.Play();
    EXPECT_EQ(dialog.Texts().last(), QStringLiteral("Ingen lydenhed"));
    EXPECT_TRUE(out.Plays.empty());
}

}  // namespace
}  // namespace velora::sound
