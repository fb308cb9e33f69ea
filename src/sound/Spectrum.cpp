/*
 * Computes the amplitude spectrum of a block of 16-bit samples, and turns an edited complex
 * spectrum back into samples. ChooseSpectrumBlock decides which samples are taken. ComputeSpectrum
 * writes them into the span from the caller's FourierTransform RealInput, calls RealForward on the
 * same length, fills the mirrored upper bins and scales the shown amplitudes to percent.
 * RebuildSamples runs the inverse transform on bins divided by that same Scale.
 */
#include "sound/Spectrum.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velora::sound {

namespace {

// Doubles from 1 while the double still fits, so 100 gives 64 and any size below 2 gives 1.
int LargestPowerOfTwoNotAbove(int size) {
    int n = 1;
    while (n * 2 <= size)
        n *= 2;
    return n;
}

}  // namespace

SpectrumBlock ChooseSpectrumBlock(int count, int start, int size) {
    SpectrumBlock b;
    if (count < 1)
        return b;
    // The size is bounded before the start is placed, so the start can be pulled back to end the
    // block at the last sample; e.g. count 1000, start 980, size 100 (inside the length range)
    // gives start 901.
    size = std::min(size, count);
    size -= size % 2;
    // After this clamp the size can exceed a small count; the start then falls back to 1 and
    // Padded is set.
    size = std::clamp(size, FourierTransform::SmallestLength, FourierTransform::LargestLength);
    start = std::max(start, 1);
    // The long long sum keeps a large start plus size from overflowing int.
    if (static_cast<long long>(start) + size - 1 > count)
        start = std::max(count - size + 1, 1);
    b.Start = start;
    b.Size = size;
    // Only Length samples go into the transform, so a size of 100 uses 64 of them.
    b.Length = LargestPowerOfTwoNotAbove(size);
    b.Padded = static_cast<long long>(start) + b.Length - 1 > count;
    return b;
}

Spectrum ComputeSpectrum(FourierTransform& transform, std::span<const std::int16_t> samples,
                         int start, int size, double interval) {
    Spectrum s;
    // Capping at 2^30 keeps the count and the 1-based sample numbers inside int.
    const auto count = static_cast<int>(std::min<std::size_t>(samples.size(), 1 << 30));
    s.Block = ChooseSpectrumBlock(count, start, size);
    const int n = s.Block.Length;
    if (n == 0)
        return s;
    const std::span<float> in = transform.RealInput(n);
    // A span of the wrong length gives the caller n zero bins, empty amplitudes and BinWidth 0.
    if (in.size() != static_cast<std::size_t>(n)) {
        s.Bins.assign(static_cast<std::size_t>(n), {});  // no memory for the transform
        return s;
    }
    for (int i = 0; i < n; ++i) {
        const int sample = s.Block.Start + i;  // 1-based
        // Positions past the last sample read as zero, which pads a short block.
        in[static_cast<std::size_t>(i)] =
            sample <= count ? samples[static_cast<std::size_t>(sample - 1)] : 0.0f;
    }
    // The samples are real: the upper half of the bins mirrors the lower as complex conjugates.
    const std::span<const std::complex<float>> lower = transform.RealForward(n);
    s.Bins.resize(static_cast<std::size_t>(n));
    std::copy(lower.begin(), lower.end(), s.Bins.begin());
    // Bin k takes the conjugate of bin n - k, so the bins copied from RealForward decide all the
    // rest.
    for (std::size_t k = lower.size(); k < s.Bins.size(); ++k)
        s.Bins[k] = std::conj(s.Bins[s.Bins.size() - k]);

    const double rate = 1.0 / interval;
    // A zero, negative or infinite rate leaves BinWidth 0; e.g. interval 1/44100 with n 4096 gives
    // about 10.77 Hz.
    s.BinWidth = std::isfinite(rate) && rate > 0.0 ? rate / n : 0.0;
    const int shown = std::min(n / 2, ShownBinLimit);
    s.Amplitudes.resize(static_cast<std::size_t>(shown));
    s.Frequencies.resize(static_cast<std::size_t>(shown));
    double largest = 0.0;
    for (int i = 1; i <= shown; ++i) {
        // The constant part is not shown: the first point repeats the first harmonic.
        const std::size_t bin = static_cast<std::size_t>(i == 1 ? 1 : i - 1);
        const double amplitude = std::abs(std::complex<double>(s.Bins[bin]));
        s.Amplitudes[static_cast<std::size_t>(i - 1)] = amplitude;
        // Strict > keeps PeakIndex at the first of equal maxima, so a strongest bin 1 gives index
        // 1, not 2.
        if (amplitude > largest) {
            largest = amplitude;
            s.PeakIndex = i;
        }
        // Frequencies[0] is 0 while Amplitudes[0] holds bin 1's amplitude, so the first point is
        // drawn at 0 Hz.
        s.Frequencies[static_cast<std::size_t>(i - 1)] = (i - 1) * s.BinWidth;
    }
    s.Scale = largest / 100.0;
    // A silent block divides by 1, so its amplitudes stay 0 instead of becoming NaN.
    const double divisor = largest > 0.0 ? largest / 100.0 : 1.0;
    for (double& a : s.Amplitudes)
        a /= divisor;
    return s;
}

std::vector<std::int16_t> RebuildSamples(FourierTransform& transform,
                                         std::span<const std::complex<float>> bins, double scale) {
    std::vector<std::int16_t> out(bins.size(), 0);
    // Returns zeros unless scale is positive and finite and the bin count is a transform length.
    if (!(scale > 0.0) || !std::isfinite(scale) ||
        !IsTransformLength(static_cast<int>(bins.size())))
        return out;
    // Since Scale is a hundredth of the largest amplitude, dividing by Scale / 8 brings the
    // largest unedited bin to magnitude 800 before the inverse.
    const double divisor = scale / 8.0;
    std::vector<std::complex<float>> data(bins.size());
    for (std::size_t i = 0; i < bins.size(); ++i)
        data[i] = std::complex<float>(std::complex<double>(bins[i]) / divisor);
    transform.Transform(data, Direction::Inverse);
    constexpr double lowest = std::numeric_limits<std::int16_t>::min();
    constexpr double highest = std::numeric_limits<std::int16_t>::max();
    for (std::size_t i = 0; i < data.size(); ++i) {
        // Only the real part is kept, and it is rounded before the clamp to the int16 range.
        const double v = std::round(static_cast<double>(data[i].real()));
        // A NaN from a hostile spectrum becomes silence, not an undefined conversion.
        out[i] = std::isfinite(v) ? static_cast<std::int16_t>(std::clamp(v, lowest, highest)) : 0;
    }
    return out;
}

}  // namespace velora::sound
