// Feeds arbitrary bytes to the spectrum, the frequency fit and the inverse transform: the first
// bytes choose the interval, block, start and the bins to delete, the rest are the samples. No
// crash, no read outside the samples, no undefined behaviour; every shown amplitude is finite
// and at most 100, and the rebuilt samples are as many as the transform was long. The seeds
// (fuzz/seeds/spectrum_fuzz) are such headers before a 1000 Hz sine and before 30 samples.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sound/FourierTransform.h"
#include "sound/FrequencyFit.h"
#include "sound/Spectrum.h"

namespace {

template <typename T>
T Take(const std::uint8_t*& data, std::size_t& size) {
    T v{};
    if (size >= sizeof(T)) {
        std::memcpy(&v, data, sizeof(T));
        data += sizeof(T);
        size -= sizeof(T);
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velora::sound;
    FourierTransform transform;
    const double interval = Take<double>(data, size);
    const int block = Take<std::int16_t>(data, size);
    const int start = Take<std::int16_t>(data, size);
    const int deleteFirst = Take<std::uint16_t>(data, size) % 8192;
    const int deleteCount = Take<std::uint8_t>(data, size);
    std::vector<std::int16_t> samples(size / 2);
    if (!samples.empty())
        std::memcpy(samples.data(), data, samples.size() * 2);

    Spectrum s = ComputeSpectrum(transform, samples, start, block, interval);
    const int n = s.Block.Length;
    if (samples.empty() ? n != 0 : (n < 64 || n > 8192 || (n & (n - 1)) != 0))
        std::abort();
    if (n == 0)
        return 0;
    for (double a : s.Amplitudes) {
        if (!std::isfinite(a) || a < 0 || a > 100.0000001)
            std::abort();
    }
    for (int k : PeakBins(s.Amplitudes)) {
        const FrequencyEstimate e = EstimateFrequency(s.Amplitudes, k, s.BinWidth);
        (void)ToneOf(e.Frequency);
        (void)FitCurve(e, s.BinWidth);
    }
    for (int i = deleteFirst; i < deleteFirst + deleteCount && i < n; ++i) {
        s.Bins[static_cast<std::size_t>(i)] = 0;
        if (i > 0)
            s.Bins[static_cast<std::size_t>(n - i)] = 0;
    }
    if (RebuildSamples(transform, s.Bins, s.Scale).size() != static_cast<std::size_t>(n))
        std::abort();
    return 0;
}
