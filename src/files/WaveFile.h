#pragma once
// WAVE files: the 16-bit mono PCM file written from the sound samples, and the reader that
// walks a file's chunks and keeps the first channel of the first frames as 16-bit samples.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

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

enum class WaveFormat { Pcm, Float };

struct LoadedWave {
    bool Ok = false;
    QString Error;  // "fejl i waveformat: " + the reason, when not Ok
    std::uint32_t Rate = 0;
    int Channels = 0;
    int Bits = 0;
    WaveFormat Format = WaveFormat::Pcm;
    // The first channel of frames 1..100050 as 16-bit samples: 8-bit ones centred and scaled,
    // wider ones their top 16 bits, float ones round(x * 32768) clamped (NaN gives 0).
    std::vector<std::int16_t> Samples;
    qint64 FramesCut = 0;  // frames after the last one kept
};

// Reads count bytes at offset into `into`; the number read, or -1 on an error.
using WaveReadAt = std::function<qint64(qint64 offset, char* into, qint64 count)>;

// Walks the chunks of a RIFF WAVE file of fileSize bytes, reading only the chunk headers, the
// format chunk and the frames kept. Chunks may come in any order; unknown ones are skipped.
LoadedWave ParseWaveFile(const WaveReadAt& read, qint64 fileSize);
LoadedWave ParseWaveFile(QByteArrayView bytes);

// ReadWaveFile of the open command: a file that cannot be read or parsed shows its message and
// changes nothing; otherwise the sound samples, the first 1024 of them as the graph, the sample
// rate and the status text "f= 44,100 kHz, t = 2,269s". True when loaded; facts (when given)
// gets the file's format fields and the cut, without the samples.
bool ReadWaveFileInto(core::AppState& state, const QString& path, LoadedWave* facts = nullptr);

}  // namespace velora::files
