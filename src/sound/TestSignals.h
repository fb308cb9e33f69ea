#pragma once
// The sounds the program plays into the room while it records (the test signals of the
// parameter dialog), and the stretch of a recording that "Spil" loops without a click.

#include <cstdint>
#include <span>
#include <vector>

namespace velora::core {
class IRandom;
}

namespace velora::sound {

enum TestSignalCode : std::uint16_t {
    SignalNone = 0,
    Signal440 = 1,
    Signal512 = 2,
    SignalWhiteNoise = 3,
    SignalPulse1000 = 4,
    SignalClick2048 = 5,
};

inline constexpr int PlayBufferLimit = 100050;  // samples of one playback

// The samples of a test signal at rate samples/s. The long signals (440 Hz, 512 Hz, white
// noise) last until the recording that follows waitSeconds later has ended, recordedSamples
// samples at the same rate, with a tenth of a second to spare (at most PlayBufferLimit); the
// pulse and the click are 1024 samples.
std::vector<std::int16_t> MakeTestSignal(std::uint16_t signal, std::uint32_t rate,
                                         double waitSeconds, int recordedSamples,
                                         core::IRandom& random);

// Seconds between starting a test signal and starting the recording: the click is short.
double SignalLeadSeconds(std::uint16_t signal);

// The stretch first..last (1-based, inclusive) of samples 1..count that loops without a click:
// from the first sample >= 0 after a negative run to the end of the last whole period. Empty
// (first > last) when there is nothing to loop. samples[0] is sample 1.
struct Stretch {
    int First = 1;
    int Last = 0;
};
Stretch LoopStretch(std::span<const std::int16_t> samples);

}  // namespace velora::sound
