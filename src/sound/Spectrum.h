#pragma once
// The amplitude spectrum of a block of sound samples and the way back from an edited spectrum
// to samples, as pure functions; SoundView puts their results into the store.

#include <complex>
#include <cstdint>
#include <span>
#include <vector>

#include "sound/FourierTransform.h"

namespace velora::sound {

// At most this many bins (half a transform of 4096) are shown: the graph's point arrays hold
// fewer than 4427.
inline constexpr int ShownBinLimit = 2048;

// Which samples a transform takes: `Length` (n, a power of two) samples from `Start` on.
// Fewer than 64 samples are padded with zeros to 64 (Padded).
struct SpectrumBlock {
    int Start = 1;
    int Size = 0;
    int Length = 0;
    bool Padded = false;
};

// The block for a request of `size` samples from `start` (both 1-based) on `count` samples:
// the size is cut to the samples there are, made even and at least 64, and the start moved
// back so that the block ends at the last sample. Length 0 when there are no samples.
SpectrumBlock ChooseSpectrumBlock(int count, int start, int size);

struct Spectrum {
    SpectrumBlock Block;
    // The n complex bins of the transform; bin k of the store is Bins[k - 1], the frequency
    // (k - 1) * BinWidth.
    std::vector<std::complex<float>> Bins;
    double BinWidth = 0.0;  // Hz; 0 when the interval gives no rate
    // The shown bins 1..min(n/2, 2048) in percent of the largest; the constant part is not
    // shown, so the first point repeats the second (only here, never in Bins).
    std::vector<double> Amplitudes;
    std::vector<double> Frequencies;
    int PeakIndex = 0;   // 1-based: the first shown bin with the largest amplitude
    double Scale = 0.0;  // a hundredth of the largest amplitude; 0 for a silent block
};

// samples[0] is sample 1. Nothing (Block.Length 0) when there are no samples.
Spectrum ComputeSpectrum(FourierTransform& transform, std::span<const std::int16_t> samples,
                         int start, int size, double interval);

// The samples of an edited spectrum of n bins, scaled as the forward transform left them
// (scale = its Scale): the strongest component comes back with an amplitude of about 1600.
// Values are rounded and kept inside 16 bits; a silent spectrum (scale 0) gives zeros.
std::vector<std::int16_t> RebuildSamples(FourierTransform& transform,
                                         std::span<const std::complex<float>> bins, double scale);

}  // namespace velora::sound
