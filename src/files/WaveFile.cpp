/*
 * Builds a 16-bit mono PCM WAVE file in memory from the store's sound samples. The sample rate
 * comes from the sampling interval, and that same SampleRate is used both to write the header and
 * to test for a standard sound rate.
 */
#include "files/WaveFile.h"

#include <algorithm>
#include <cmath>

#include "core/MeasurementStore.h"

namespace velora::files {

namespace {

constexpr double kMaxRate = 1000000.0;
constexpr int kHeaderSize = 44;

void Put16(QByteArray& out, std::uint16_t v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>(v >> 8));
}

void Put32(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::optional<std::uint32_t> SampleRate(double interval) {
    if (!std::isfinite(interval) || !(interval > 0.0))
        return std::nullopt;
    // An interval of 1/44100 s gives 44100; an interval of 0.3 s gives round(3.33) = 3.
    const double rate = std::round(1.0 / interval);
    if (!std::isfinite(rate) || rate < 1.0 || rate > kMaxRate)
        return std::nullopt;
    return static_cast<std::uint32_t>(rate);
}

bool IsStandardSoundRate(double interval) {
    const auto r = SampleRate(interval);
    return r && (*r == 11025 || *r == 22050 || *r == 44100);
}

std::optional<QByteArray> WaveFileBytes(const core::MeasurementStore& store) {
    const auto rate = SampleRate(store.SoundInterval);
    // Samples are taken from index 1, and the count is capped at SoundCapacity - 2; a negative
    // count becomes 0 and gives nullopt.
    const int count = std::clamp(store.SoundCount, 0, core::SoundCapacity - 2);
    if (!rate || count < 1)
        return std::nullopt;
    const auto dataBytes = static_cast<std::uint32_t>(2 * count);
    QByteArray out;
    out.reserve(kHeaderSize + static_cast<qsizetype>(dataBytes));
    out.append("RIFF", 4);
    // The RIFF size is the file length minus 8, so the 44-byte header adds 36: 1000 samples give
    // 2000 data bytes and a RIFF size of 2036.
    Put32(out, 36 + dataBytes);
    out.append("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, *rate);
    // The byte rate is the rate times the 2-byte block, so 44100 Hz gives 88200.
    Put32(out, 2 * *rate);
    Put16(out, 2);   // block align
    Put16(out, 16);  // bits per sample
    out.append("data", 4);
    Put32(out, dataBytes);
    for (int j = 1; j <= count; ++j)
        Put16(out, static_cast<std::uint16_t>(store.SoundSamples[j]));
    return out;
}

}  // namespace velora::files
