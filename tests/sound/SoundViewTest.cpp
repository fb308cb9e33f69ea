// The sound view on the state: filtering by deleting a spectrum interval, the page keys, the
// sample block, and the fit's memo table.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/StoreOperations.h"
#include "sound/SoundView.h"
#include "support/StateFixture.h"

namespace velora::sound {
namespace {

class SoundViewTest : public test::StateFixture {
  protected:
    SoundViewTest() {
        // `view` is a member, so it is built before this constructor body runs even though it is
        // declared below. The slots are emptied first and then filled from it.
        state.Sound().ForEach([](core::SlotBase& slot) { slot.Clear(); });
        FillSoundViewSlots(state, view);
    }

    // Tones that lie on bins of a 1024-point transform: `cycles` periods in 1024 samples.
    void SetTones(int count, std::initializer_list<std::pair<int, double>> tones) {
        // Samples are stored from index 1, and sample i takes phase (i - 1), so sample 1 starts
        // every sine at zero. The amplitudes used here sum to at most 15000, which stays inside 16
        // bits.
        auto& s = state.Store;
        for (int i = 1; i <= count; ++i) {
            double v = 0;
            for (const auto& [cycles, amplitude] : tones)
                v += amplitude * std::sin(2 * std::numbers::pi * cycles * (i - 1) / 1024.0);
            s.SoundSamples[i] = static_cast<std::int16_t>(std::lround(v));
        }
        s.SoundCount = count;
        // A sample interval of 1/44100 s makes each bin of a 1024-point transform 44100 / 1024 =
        // 43.07 Hz wide, so `cycles` is also the bin number.
        s.SoundInterval = 1.0 / 44100;
        s.PointCount = 1;
    }

    // The amplitude of the sine of `cycles` periods in the first 1024 samples.
    double Amplitude(int cycles) const {
        double sum = 0;
        for (int i = 1; i <= 1024; ++i)
            sum += state.Store.SoundSamples[i] *
                   std::sin(2 * std::numbers::pi * cycles * (i - 1) / 1024.0);
        return 2 * sum / 1024;
    }

    SoundView view{state};
};

TEST_F(SoundViewTest, DeletingOneOfTwoTonesKeepsTheOther) {
    struct Case {
        int Count;
        int DeleteCycles;
        int KeepCycles;
        double KeptAmplitude;  // 1600 times its share of the strongest
    };
    // The scale follows the strongest tone before the delete. In the second case the deleted
    // 40-period tone was the strongest, and the kept 5000 still comes out as half of 1600.
    const Case cases[] = {{1500, 100, 40, 1600}, {2048, 40, 100, 800}};
    for (const Case& c : cases) {
        SetTones(c.Count, {{40, 10000}, {100, 5000}});
        ASSERT_TRUE(view.ShowSpectrum(1, 1024));
        EXPECT_EQ(state.Store.TransformLength, 1024);
        // Shown point i is the frequency (i - 1) bin widths.
        state.Marked.SavedFirst = static_cast<std::uint32_t>(c.DeleteCycles - 1);
        state.Marked.SavedLast = static_cast<std::uint32_t>(c.DeleteCycles + 3);
        // ClearGraph asks before it deletes, and the scripted yes lets it go on.
        dialog.Answer(core::ResultYes);
        core::ClearGraph(state);
        // Both 1500 and 2048 samples come back as the 1024 the transform covered, and the view
        // returns to the samples.
        EXPECT_EQ(state.Store.SoundCount, 1024) << c.Count;
        EXPECT_EQ(state.Store.SpectrumShown, 0);
        EXPECT_NEAR(Amplitude(c.DeleteCycles), 0.0, 2.0) << c.Count;
        EXPECT_NEAR(Amplitude(c.KeepCycles), c.KeptAmplitude, 2.0) << c.Count;
    }
}

TEST_F(SoundViewTest, TheSpectrumOfFewSamplesIsPaddedNotReadBeforeTheFirst) {
    // 30 samples give a 64-point block with zeros after the data, shown as 64 / 2 = 32 points.
    SetTones(30, {{100, 1000}});
    ASSERT_TRUE(view.ShowSpectrum(1, 1024));
    EXPECT_EQ(state.Store.TransformLength, 64);
    EXPECT_EQ(state.Store.PointCount, 32u);
}

TEST_F(SoundViewTest, PageKeysStayInsideTheSamples) {
    SetTones(5000, {{40, 1000}});
    state.Store.SoundBlockStart = 1;
    state.Store.SoundBlockSize = 1024;
    view.ShowSoundBlock();
    // Paging back from the first sample stays at sample 1.
    view.Page(core::KeyCommand::SoundPageBack, false);
    EXPECT_EQ(state.Store.SoundBlockStart, 1);
    for (int i = 0; i < 6; ++i)
        view.Page(core::KeyCommand::SoundPageForward, false);
    // Six pages of 1024 from sample 1 would pass the end, so the block stops with sample 5000 as
    // its last. Its start is 3977, and its first point lies at 3977 × 1/44100 s.
    EXPECT_EQ(state.Store.SoundBlockStart, 5000 - 1024 + 1);
    EXPECT_EQ(state.Store.PointCount, 1024u);
    EXPECT_DOUBLE_EQ(state.Store.XData[1], 3977.0 / 44100);

    // In the spectrum the limit is 5000 - 2048 = 2952, one below the sample view's 5000 - 2048 +
    // 1. Pages go to 2049, then stop at 2952.
    state.SoundView.FourierBlockSize = 2048;
    state.Store.SoundBlockStart = 1;
    ASSERT_TRUE(view.ShowSpectrum(1, 2048));
    view.Page(core::KeyCommand::SoundPageBack, false);
    EXPECT_EQ(state.Store.SoundBlockStart, 1);
    view.Page(core::KeyCommand::SoundPageForward, false);
    view.Page(core::KeyCommand::SoundPageForward, false);
    EXPECT_EQ(state.Store.SoundBlockStart, 5000 - 2048);
}

TEST_F(SoundViewTest, SilentBlockSaysSo) {
    SetTones(200, {});
    state.Store.SoundBlockSize = 128;
    view.ShowSoundBlock();
    ASSERT_GE(status.Messages.size(), 1);
    EXPECT_TRUE(status.Messages.front().endsWith(QStringLiteral(" ingen data!")))
        << status.Messages.front().toStdString();
    // 22,68 µs is 1/44100 s written with a decimal comma.
    EXPECT_TRUE(status.Messages.front().startsWith(QStringLiteral("Tid pr måling:  22,68 µs")));
}

TEST_F(SoundViewTest, FitsMakeAMemoTableWithRatiosAndTones) {
    SetTones(1024, {{40, 10000}, {80, 5000}});
    state.SoundView.ToneShown = true;
    ASSERT_TRUE(view.ShowSpectrum(1, 1024));
    // Shown point 41 is bin 40, the fundamental, and point 81 is bin 80, its octave.
    ASSERT_TRUE(view.FrequencyFit(41));
    ASSERT_TRUE(view.FrequencyFit(81));
    const QStringList lines = memo.Lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral(" frekvens\t amplitude\t forhold\t tone"));
    // 40 * 44100 / 1024 = 1722.66 Hz, 23.63 semitones above 440 Hz: "A " - 0.37.
    EXPECT_EQ(lines[1], QStringLiteral("  1722,66\t   100,0\t    1,00\tA  -0,37"));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("\t    2,00\t"))) << lines[2].toStdString();
    // Overtone amplitudes are percent of the first fit, so 5000 of 10000 gives 50.
    EXPECT_EQ(state.SoundView.OvertoneAmplitudes[1], 100);
    EXPECT_EQ(state.SoundView.OvertoneAmplitudes[2], 50);
}

TEST_F(SoundViewTest, FitWithoutSpectrumAsksForOne) {
    SetTones(1024, {{40, 1000}});
    EXPECT_FALSE(view.FrequencyFit(0));
    EXPECT_EQ(status.Messages.last(),
              QStringLiteral("Vælg først Fourier og afmærk en top med musen"));
}

TEST_F(SoundViewTest, HarmonicWalkListsHarmonicsAndStopsAtTheFirstMissingOne) {
    // Harmonics 1..4 of 20 periods in 1024 samples; the fifth is missing, so the walk ends.
    SetTones(1024, {{20, 8000}, {40, 4000}, {60, 2000}, {80, 1000}});
    ASSERT_TRUE(view.ShowSpectrum(1, 1024));
    // The rectangle from 17.5 to 22.5 bin widths, in Hz on the spectrum's x axis, surrounds bin 20
    // only.
    const double width = 44100.0 / 1024;
    state.Marked.RectMarked = true;
    state.Marked.Left = 17.5 * width;
    state.Marked.Right = 22.5 * width;
    view.HarmonicWalk();
    const QStringList lines = memo.Lines();
    // There is one header line, then one line per harmonic found, carrying the ratios 1,00 to
    // 4,00.
    ASSERT_EQ(lines.size(), 5) << lines.join(u'|').toStdString();
    for (int h = 1; h <= 4; ++h)
        EXPECT_TRUE(lines[h].contains(QStringLiteral("%1,00").arg(h))) << lines[h].toStdString();
}

}  // namespace
}  // namespace velora::sound
