#pragma once
// The sound view's settings that other subsystems set before they hand it samples: how many
// samples one Fourier transform takes.

#include <cstdint>

namespace velora::core {

struct SoundState {
    // Samples per transform: a power of two from the block dialog, or the row count that the
    // table's Fourier command hands over.
    std::int32_t FourierBlockSize = 4096;
    // Samples per second of the WAVE file read last, for playing it back; 0 before one.
    std::uint32_t WaveSampleRate = 0;
};

}  // namespace velora::core
