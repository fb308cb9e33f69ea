// The tone generator's and the beats' buffers, and the measurement modes' analysis.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/IRandom.h"
#include "sound/BeatBuffers.h"
#include "sound/MeasurementTones.h"
#include "sound/ToneBuffers.h"

namespace velora::sound {
namespace {

// Amplitude of the component at frequency f in values (a projection over whole periods).
double Component(const std::vector<std::int16_t>& v, double f, int stride = 1, int offset = 0) {
    double re = 0, im = 0;
    int n = 0;
    for (std::size_t i = offset; i < v.size(); i += stride, ++n) {
        const double t = static_cast<double>(n) / ToneRate;
        re += v[i] * std::cos(2 * std::numbers::pi * f * t);
        im += v[i] * std::sin(2 * std::numbers::pi * f * t);
    }
    return 2 * std::hypot(re, im) / n;
}

TEST(ToneBuffers, LoopsHoldWholePeriods) {
    core::SeededRandom random(1);
    ToneChoice plain;
    const ToneBuffer tone = MakeTone(plain, random);
    EXPECT_EQ(tone.Loop, 99977);
    EXPECT_EQ(tone.Values.size(), 99977u);
    EXPECT_EQ(tone.Loops, 256);
    EXPECT_EQ(tone.Shown.size(), 256u);

    ToneChoice pulse;
    pulse.Pulse = true;
    const ToneBuffer pulsed = MakeTone(pulse, random);
    EXPECT_EQ(pulsed.Loop, 9973);
    ASSERT_EQ(pulsed.Values.size(), 2u * 9973);
    EXPECT_EQ(pulsed.Loops, 1);
    for (std::size_t i = 9973; i < pulsed.Values.size(); ++i)
        ASSERT_EQ(pulsed.Values[i], 0) << i;
    EXPECT_NEAR(Component(pulsed.Values, 440.0) * 2, 15000, 150);  // half the buffer sounds
}

// The sounding entries of a preset take the harmonic numbers 1, 2, 3, ... in table order.
TEST(ToneBuffers, ClarinetPlaysItsEntriesAsTheFirstEightHarmonics) {
    core::SeededRandom random(1);
    ToneChoice c;
    c.Frequency = 220;
    c.Amplitude = 100;
    c.Overtones = true;
    c.Entries = OvertonePresets()[2].Entries;
    const ToneBuffer tone = MakeTone(c, random);
    const double scale = 300.0 * 32 / (108 + 1);
    const int sounding[] = {32, 14, 4, 18, 10, 16, 10, 4};
    for (int m = 1; m <= 8; ++m) {
        SCOPED_TRACE(m);
        EXPECT_NEAR(Component(tone.Values, 220.0 * m),
                    std::round(scale * 100 * sounding[m - 1] / 100), 30);
    }
    EXPECT_NEAR(Component(tone.Values, 220.0 * 9), 0, 30);
}

TEST(ToneBuffers, OvertoneSumsBeyondSixteenBitsAreScaledAsAWhole) {
    core::SeededRandom random(1);
    ToneChoice c;
    c.Amplitude = 100;
    c.Overtones = true;
    c.Entries = {500, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const ToneBuffer tone = MakeTone(c, random);
    int peak = 0;
    for (std::int16_t v : tone.Values)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_EQ(peak, 32767);
    // The fundamental keeps its share: no wrapped values add other frequencies.
    EXPECT_NEAR(Component(tone.Values, 440.0), 32767, 200);

    const std::vector<std::int64_t> fits{-32768 + 1, 0, 32767, 12};
    const std::vector<std::int16_t> same{-32767, 0, 32767, 12};
    EXPECT_EQ(FitSixteenBits(fits), same);
}

TEST(ToneBuffers, OvertoneTableIsReadUntilTheFirstBadValue) {
    struct Case {
        std::vector<const char*> cells;
        bool ok;
        QString message;
        std::uint16_t second;
    };
    const Case cases[] = {
        {{"100", "20", "0"}, true, QString(), 20},
        {{"100", "501", "0"}, false, QStringLiteral("0 <= data <= 500"), 7},
        {{"100", "-1"}, false, QStringLiteral("0 <= data <= 500"), 7},
        {{"100", "x"}, false, QStringLiteral("fejl i tabel"), 7},
    };
    for (const Case& c : cases) {
        OvertoneTable entries{};
        entries[1] = 7;
        std::vector<QString> cells;
        for (const char* cell : c.cells)
            cells.push_back(QString::fromUtf8(cell));
        const OvertoneReading r = ReadOvertoneTable(cells, entries);
        EXPECT_EQ(r.Ok, c.ok);
        EXPECT_EQ(r.Message, c.message);
        EXPECT_EQ(entries[0], 100);  // read before the bad value: kept
        EXPECT_EQ(entries[1], c.second);
    }
    EXPECT_EQ(OvertoneRowTitle(1), QStringLiteral(" grundtone"));
    EXPECT_EQ(OvertoneRowTitle(2), QStringLiteral(" overtone  1"));
    EXPECT_EQ(OvertoneRowTitle(11), QStringLiteral(" overtone 10"));
}

TEST(ToneBuffers, BeatsKeepEachToneOnItsChannel) {
    const BeatLoop b = MakeBeats(440, 444, 50);
    EXPECT_EQ(b.Values, 99927);
    EXPECT_NEAR(b.Frequency2, 443.97, 0.005);
    EXPECT_EQ(BeatText(440, b.Frequency2, u','), QStringLiteral("fstød: 3,97"));
    EXPECT_EQ(b.Shown.size(), 3000u);
    // The played loop is a whole number of frames, so a repeat starts on the left channel;
    // each channel carries its own tone through the whole loop.
    ASSERT_EQ(b.Played.size() % 2, 0u);
    EXPECT_NEAR(Component(b.Played, 440.0, 2, 0), 15000, 100);
    EXPECT_NEAR(Component(b.Played, 443.97, 2, 1), 15000, 100);
    EXPECT_NEAR(Component(b.Played, 440.0, 2, 1), 0, 300);
}

TEST(MeasurementTones, AmplitudeIsHalfTheSmoothedRangeInPercent) {
    const std::vector<std::int16_t> s{0, 0, 0, 400, 400, 400, 0, 0};
    // Smoothed: 0, 100, 300, 400, 300, 100.
    EXPECT_DOUBLE_EQ(SmoothedAmplitude(s), 400 * 0.5 / 27000 * 100);
    const std::vector<std::int16_t> negative{-5, -5, -5, 27000, -27000};
    // (-5 + -5) / 4 + -5 / 2 = -4; (-5 + 27000) / 4 + -5 / 2 = 6746; (-5 - 27000) / 4 + 13500
    // = 6749: integer division towards zero.
    EXPECT_DOUBLE_EQ(SmoothedAmplitude(negative), (6749 - -4) * 0.5 / 27000 * 100);
}

// A step of 4 s: the smoothing passes run over 88421 samples without reaching outside them.
TEST(MeasurementTones, LongSweepStepsAreSmoothedWhole) {
    const int e = SweepToneLength(4.0);
    EXPECT_EQ(e, 88421);
    const std::vector<std::int16_t> tone = MeasurementTone(300, e);
    // Four passes of a three-point mean scale a sine of angular step w by ((1 + 2 cos w) / 3)^4.
    const double w = 2 * std::numbers::pi * 300 / 22050;
    const double kept = std::pow((1 + 2 * std::cos(w)) / 3, 4);
    EXPECT_NEAR(SweepAmplitude(tone), 20000.0 / 27000 * 100 * kept, 0.02);
    EXPECT_EQ(SweepCount(70, 1200, 2), 566);
    EXPECT_EQ(SweepToneLength(0.05), 1323);
    EXPECT_EQ(ToneEnvelope(1, 1000), 0);
    EXPECT_EQ(ToneEnvelope(100, 1000), 19800);
    EXPECT_EQ(ToneEnvelope(101, 1000), 20000);
    EXPECT_EQ(ToneEnvelope(1000, 1000), 0);
}

}  // namespace
}  // namespace velora::sound
