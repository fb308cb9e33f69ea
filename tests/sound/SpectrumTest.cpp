// The transform against a direct DFT, the worked 1000 Hz example, the block choice, the tone
// names and the peaks the command line lists.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

#include "sound/FourierTransform.h"
#include "sound/FrequencyFit.h"
#include "sound/Spectrum.h"

namespace velora::sound {
namespace {

using Complex = std::complex<double>;

// Narrows the double reference values to the float precision that the transform under test works
// in.
std::vector<std::complex<float>> Single(const std::vector<Complex>& x) {
    return {x.begin(), x.end()};
}

// An O(n²) reference computed in long double: the forward direction uses exp(-i·angle) and the
// inverse uses exp(+i·angle), and neither direction divides by n.
std::vector<Complex> DirectTransform(const std::vector<Complex>& x, Direction direction) {
    const auto n = x.size();
    std::vector<Complex> out(n);
    const long double sign = direction == Direction::Forward ? -1.0L : 1.0L;
    for (std::size_t k = 0; k < n; ++k) {
        std::complex<long double> sum = 0;
        for (std::size_t j = 0; j < n; ++j) {
            // The index product mod n keeps the angle small and exact.
            const long double angle =
                sign * 2.0L * std::numbers::pi_v<long double> * ((j * k) % n) / n;
            sum += std::complex<long double>(x[j].real(), x[j].imag()) *
                   std::complex<long double>(std::cos(angle), std::sin(angle));
        }
        out[k] = {static_cast<double>(sum.real()), static_cast<double>(sum.imag())};
    }
    return out;
}

// Integer values of the 16-bit range in both parts. The fixed seed makes each test's input
// repeatable.
std::vector<Complex> RandomSamples(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> value(-32768, 32767);
    std::vector<Complex> x(n);
    for (auto& c : x)
        c = {static_cast<double>(value(random)), static_cast<double>(value(random))};
    return x;
}

// The tolerances scale with this value, because float error grows with the size of the values.
double LargestMagnitude(const std::vector<Complex>& x) {
    double m = 0;
    for (const auto& c : x)
        m = std::max(m, std::abs(c));
    return m;
}

TEST(FourierTransformTest, MatchesDirectTransformBothWays) {
    FourierTransform transform;
    for (int n = 64; n <= 1024; n *= 2) {
        for (Direction direction : {Direction::Forward, Direction::Inverse}) {
            // The seed is the length, so each length gets its own input.
            const auto input = RandomSamples(static_cast<std::size_t>(n), static_cast<unsigned>(n));
            auto fast = Single(input);
            ASSERT_TRUE(transform.Transform(fast, direction));
            const auto direct = DirectTransform(input, direction);
            // A float transform is held to 1e-5 of the largest bin rather than to an absolute
            // error.
            const double tolerance = 1e-5 * LargestMagnitude(direct);
            for (std::size_t k = 0; k < fast.size(); ++k)
                ASSERT_LE(std::abs(Complex(fast[k]) - direct[k]), tolerance)
                    << "n " << n << " bin " << k;
        }
    }
}

TEST(FourierTransformTest, LongTransformsComeBackScaledByTheirLength) {
    FourierTransform transform;
    for (int n = 2048; n <= 8192; n *= 2) {
        const auto input = RandomSamples(static_cast<std::size_t>(n), 7);
        auto x = Single(input);
        ASSERT_TRUE(transform.Transform(x, Direction::Forward));
        ASSERT_TRUE(transform.Transform(x, Direction::Inverse));
        // Forward then inverse returns n times the input, which is why each value is divided by n
        // before comparing.
        const double tolerance = 1e-5 * LargestMagnitude(input);
        for (std::size_t k = 0; k < x.size(); ++k)
            ASSERT_LE(std::abs(Complex(x[k]) / static_cast<double>(n) - input[k]), tolerance);
    }
}

// The transform of real values (taken as half as many complex ones and split) at every length,
// against the complex transform of the same values, which the test above holds to the direct one.
TEST(FourierTransformTest, RealForwardIsTheComplexTransformOfRealValues) {
    FourierTransform transform;
    for (int n = FourierTransform::SmallestLength; n <= FourierTransform::LargestLength; n *= 2) {
        const auto samples = RandomSamples(static_cast<std::size_t>(n), static_cast<unsigned>(n));
        std::vector<std::complex<float>> full(samples.size());
        // RealInput(n) gives a span of n floats to fill, and RealForward(n) then transforms those
        // values.
        const std::span<float> in = transform.RealInput(n);
        ASSERT_EQ(in.size(), samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            in[i] = static_cast<float>(samples[i].real());
            // `full` gets the already-rounded floats, so both transforms see identical input.
            full[i] = in[i];
        }
        const auto bins = transform.RealForward(n);
        ASSERT_TRUE(transform.Transform(full, Direction::Forward));
        // Bins 0 to n / 2 inclusive are returned, for example 33 bins for n = 64.
        ASSERT_EQ(bins.size(), static_cast<std::size_t>(n / 2 + 1));
        double largest = 0.0;
        for (const auto& c : full)
            largest = std::max(largest, std::abs(Complex(c)));
        for (std::size_t k = 0; k < bins.size(); ++k)
            ASSERT_LE(std::abs(Complex(bins[k]) - Complex(full[k])), 1e-5 * largest)
                << "n " << n << " bin " << k;
    }
}

TEST(FourierTransformTest, RefusesLengthsThatAreNotPowersOfTwoInRange) {
    FourierTransform transform;
    // 0 and 96 are not powers of two, and 32 and 16384 are powers of two outside the accepted
    // range. Each is refused with false or an empty span.
    for (int n : {0, 32, 96, 16384}) {
        std::vector<std::complex<float>> x(static_cast<std::size_t>(n), 1.0f);
        EXPECT_FALSE(transform.Transform(x, Direction::Forward)) << n;
        EXPECT_TRUE(transform.RealInput(n).empty()) << n;
        EXPECT_TRUE(transform.RealForward(n).empty()) << n;
    }
}

// Sample i is at phase f·i/rate, counted from 0.
std::vector<std::int16_t> Sine(int count, double f, double rate, double amplitude) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
            std::lround(amplitude * std::sin(2 * std::numbers::pi * f * i / rate)));
    return s;
}

TEST(SpectrumTest, ThousandHertzAtFortyFourKilohertz) {
    FourierTransform transform;
    const auto samples = Sine(1024, 1000, 44100, 10000);
    const Spectrum s = ComputeSpectrum(transform, samples, 1, 1024, 1.0 / 44100);
    ASSERT_EQ(s.Block.Length, 1024);
    ASSERT_EQ(s.Amplitudes.size(), 512u);
    // PeakIndex counts from 1 while Amplitudes counts from 0. Peak 24 is Amplitudes[23], bin 23 at
    // 990.5 Hz, the bin nearest 1000 Hz, which lies at 23.22 bin widths.
    EXPECT_EQ(s.PeakIndex, 24);
    EXPECT_NEAR(s.Amplitudes[23], 100.0, 1e-9);
    // 44100 / 1024 = 43.066 Hz per bin.
    EXPECT_NEAR(s.BinWidth, 43.066, 0.001);
    // Frequencies start at 0 Hz, so the last of the 512 values is 511 widths.
    EXPECT_NEAR(s.Frequencies.back(), 511 * 44100.0 / 1024, 1e-9);

    const FrequencyEstimate e = EstimateFrequency(s.Amplitudes, s.PeakIndex, s.BinWidth);
    ASSERT_TRUE(e.Ok);
    // 1000 Hz lies above bin 23, so the fit takes the next bin up, 25 counted from 1, as the
    // neighbour.
    EXPECT_EQ(e.Neighbour, 25);
    EXPECT_NEAR(e.Frequency, 1000.05, 0.005);
    // The fitted 108.5 exceeds the bin's 100, since the tone lies between two bins and shares its
    // energy with the neighbour.
    EXPECT_NEAR(e.Amplitude, 108.5, 0.05);
    const Tone t = ToneOf(e.Frequency);
    // 12 × log2(1000 / 440) = 14.21 semitones above A 440. 14 semitones above A is B, which leaves
    // +0.21.
    EXPECT_EQ(t.Name, QStringLiteral("B "));
    EXPECT_NEAR(t.Deviation, 0.21, 0.005);
}

// Every bin of a recording's spectrum, the mirrored upper half included, as the direct transform
// of its block gives it: a block inside the samples, and one padded with zeros.
TEST(SpectrumTest, BinsAreTheTransformOfTheBlock) {
    FourierTransform transform;
    std::vector<std::int16_t> samples;
    for (const Complex& c : RandomSamples(700, 3))
        samples.push_back(static_cast<std::int16_t>(c.real()));
    // One block lies inside 700 samples starting at sample 101. The other covers 40 samples,
    // shorter than any block, so it is padded.
    const struct { int count, start, size; } cases[] = {{700, 101, 512}, {40, 1, 40}};
    for (const auto& c : cases) {
        const std::span<const std::int16_t> recording(samples.data(),
                                                      static_cast<std::size_t>(c.count));
        const Spectrum s = ComputeSpectrum(transform, recording, c.start, c.size, 1.0 / 44100);
        const auto n = static_cast<std::size_t>(s.Block.Length);
        ASSERT_EQ(s.Bins.size(), n);
        std::vector<Complex> block(n);
        for (std::size_t i = 0; i < n; ++i) {
            // Block.Start counts from 1, and positions past the recording read as zero, matching
            // the padding.
            const std::size_t at = static_cast<std::size_t>(s.Block.Start) - 1 + i;
            block[i] = at < recording.size() ? recording[at] : 0.0;
        }
        const auto direct = DirectTransform(block, Direction::Forward);
        const double tolerance = 1e-5 * LargestMagnitude(direct);
        for (std::size_t k = 0; k < n; ++k)
            ASSERT_LE(std::abs(Complex(s.Bins[k]) - direct[k]), tolerance)
                << "n " << n << " bin " << k;
    }
}

TEST(SpectrumTest, BlockChoice) {
    struct Case {
        int Count, Start, Size;
        int WantStart, WantLength;
        bool Padded;
    };
    // For example, 2048 samples with start 2000 and size 1024 would end past sample 2048, so the
    // start moves back to 2048 - 1024 + 1 = 1025. 100 samples give 64, the largest power of two
    // not above 100.
    const Case cases[] = {
        {5000, 1, 8192, 1, 4096, false},  // the largest power of two not above the samples
        {100, 1, 100, 1, 64, false},
        {30, 1, 1024, 1, 64, true},             // short data are padded, never read before sample 1
        {2048, 2000, 1024, 1025, 1024, false},  // a block past the end moves back
        {2048, 0, 1024, 1, 1024, false},
        {2048, 1, 10, 1, 64, false},  // at least 64
        {0, 1, 1024, 1, 0, false},
    };
    for (const Case& c : cases) {
        const SpectrumBlock b = ChooseSpectrumBlock(c.Count, c.Start, c.Size);
        EXPECT_EQ(b.Length, c.WantLength) << c.Count << " " << c.Size;
        // A zero length gives no block, so its start and padding are not checked.
        if (b.Length == 0)
            continue;
        EXPECT_EQ(b.Start, c.WantStart) << c.Count << " " << c.Size;
        EXPECT_EQ(b.Padded, c.Padded) << c.Count << " " << c.Size;
    }
}

TEST(SpectrumTest, SilenceGivesZerosBothWays) {
    FourierTransform transform;
    const std::vector<std::int16_t> silence(256, 0);
    const Spectrum s = ComputeSpectrum(transform, silence, 1, 256, 1.0 / 22050);
    // Silence gives a zero scale, and both the amplitudes and the rebuilt samples stay at zero.
    EXPECT_EQ(s.Scale, 0.0);
    for (double a : s.Amplitudes)
        EXPECT_EQ(a, 0.0);
    for (std::int16_t v : RebuildSamples(transform, s.Bins, s.Scale))
        EXPECT_EQ(v, 0);
}

TEST(SpectrumTest, RebuiltSamplesStayInsideSixteenBits) {
    FourierTransform transform;
    // A spectrum edited so that its strongest component is far above the scale it was made with.
    std::vector<std::complex<float>> bins(64);
    // A DC bin of 1e9 rebuilds as a constant far above 16 bits, and every sample must stop at
    // 32767.
    bins[0] = 1e9f;
    for (std::int16_t v : RebuildSamples(transform, bins, 1.0))
        EXPECT_EQ(v, 32767);
}

TEST(ToneTest, NamesAndDeviations) {
    struct Case {
        double F;
        const char* Name;  // nullptr: no tone
        double Deviation;
    };
    // 445 Hz is 12 × log2(445 / 440) = 0.196 semitones above A. 55 Hz is still named, while 50 Hz
    // gets no tone.
    const Case cases[] = {{445, "A ", 0.196}, {261.6, "C ", -0.002}, {415.3, "G#", 0.0},
                          {880, "A ", 0.0},   {50, nullptr, 0},      {27.5 * 2, "A ", 0.0}};
    for (const Case& c : cases) {
        const Tone t = ToneOf(c.F);
        EXPECT_EQ(t.Ok, c.Name != nullptr) << c.F;
        if (!c.Name)
            continue;
        EXPECT_EQ(t.Name, QString::fromLatin1(c.Name)) << c.F;
        EXPECT_NEAR(t.Deviation, c.Deviation, 0.005) << c.F;
    }
}

TEST(FrequencyFitTest, EdgesOfTheShownBins) {
    // The last bin's missing neighbour counts 0; a peak in bin 1 and a near-silent pair give no
    // fit.
    const std::vector<double> rising{1, 2, 3, 50};
    // The peak is in the last bin, and its missing right neighbour counts 0, so bin 3 is the
    // neighbour.
    const FrequencyEstimate last = EstimateFrequency(rising, 4, 10.0);
    ASSERT_TRUE(last.Ok);
    EXPECT_EQ(last.Neighbour, 3);
    EXPECT_FALSE(EstimateFrequency(rising, 1, 10.0).Ok);
    // The peak 0.05 with its neighbour 0.04 is too faint to fit.
    EXPECT_FALSE(EstimateFrequency(std::vector<double>{0, 0.04, 0.05, 0}, 3, 10.0).Ok);
}

TEST(FrequencyFitTest, FitCurvePeaksAtTheFittedAmplitudeWithoutNaN) {
    FrequencyEstimate e;
    e.Ok = true;
    e.Bin = 10;
    e.Frequency = 9 * 10.0;  // exactly on a grid point of the curve
    e.Amplitude = 80;
    const auto curve = FitCurve(e, 10.0);
    ASSERT_FALSE(curve.empty());
    double top = 0;
    for (const auto& [x, y] : curve) {
        ASSERT_TRUE(std::isfinite(y)) << x;
        top = std::max(top, y);
    }
    // The curve's top must equal the fitted amplitude exactly, and no point may be NaN, even with
    // the frequency on a grid point.
    EXPECT_DOUBLE_EQ(top, 80.0);
}

TEST(FrequencyFitTest, PeakBinsStrongestFirst) {
    const std::vector<double> a{9, 9, 1, 5, 1, 7, 2, 3};
    // Indices count from 1. The peaks are 6 (7), 4 (5) and 8 (3, the last bin); bins 1 and 2 are
    // not listed, and the order runs by value.
    EXPECT_EQ(PeakBins(a), (std::vector<int>{6, 4, 8}));
    // Within bins 3 to 8 the highest value is 7, at bin 6.
    EXPECT_EQ(HighestBin(a, 3, 8), 6);
    // On a tie the first bin of the range wins.
    EXPECT_EQ(HighestBin(std::vector<double>{0, 0, 0}, 2, 3), 2);
    // A range whose start lies after its end gives 0.
    EXPECT_EQ(HighestBin(a, 5, 4), 0);
}

}  // namespace
}  // namespace velora::sound
