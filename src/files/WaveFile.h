#pragma once
// The 16-bit mono PCM WAVE file written from the sound samples.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace velora::core {
class AppState;
class MeasurementStore;
}  // namespace velora::core

namespace velora::files {

// round(1 / interval), or nullopt when the interval is not finite and positive or the rate
// would be 0 or above 1 000 000.
std::optional<std::uint32_t> SampleRate(double interval);

// True when the samples were taken at 11025, 22050 or 44100 Hz (a save then writes ".WAV").
bool IsStandardSoundRate(double interval);

// The 44-byte header and samples 1..SoundCount; nullopt when there are no samples or the
// interval gives no rate.
std::optional<QByteArray> WaveFileBytes(const core::MeasurementStore& store);

}  // namespace velora::files
