#pragma once
// The tone generator's buffers as pure functions: the loop of whole periods, the plain tone,
// the tone with its overtones, white noise, and the overtone presets with the table check.

#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/IRandom.h"

namespace velora::sound {

inline constexpr int PlayBufferLength = 100050;
inline constexpr int ToneRate = 22050;
inline constexpr int PulseBlock = 10000;
inline constexpr int OvertoneEntries = 11;
inline constexpr int OvertoneLimit = 500;

using OvertoneTable = std::array<std::uint16_t, OvertoneEntries>;  // fundamental, overtones 1..10

// The longest loop within `block` samples that holds a whole number of periods of f, so that
// it repeats without a click.
int LoopLength(double frequency, int block);

struct ToneChoice {
    double Frequency = 440;
    int Amplitude = 50;  // 0..100
    bool Pulse = false;
    bool WhiteNoise = false;
    bool Overtones = false;
    OvertoneTable Entries{};
};

struct ToneBuffer {
    std::vector<std::int16_t> Values;  // what is played, Length values
    int Loop = 0;                      // samples of the tone (h)
    int Loops = 256;
    std::vector<std::int16_t> Shown;  // the first 256 samples, for the graph
};

// The tone (with "Puls" followed by as much silence and played once). An overtone sum that
// would not fit 16 bits is scaled down as a whole until its peak fits.
ToneBuffer MakeTone(const ToneChoice& choice, core::IRandom& random);

// Scales values down, keeping their shape, so that the largest magnitude fits 16 bits.
std::vector<std::int16_t> FitSixteenBits(std::span<const std::int64_t> values);

struct OvertonePreset {
    const char16_t* Name;
    OvertoneTable Entries;
};
std::span<const OvertonePreset> OvertonePresets();

// Reading the overtone grid on OK: each value is stored as it is read; the first value that is
// not a whole number ("fejl i tabel") or above the limit ("0 <= data <= 500") stops the reading.
struct OvertoneReading {
    bool Ok = true;
    QString Message;
};
OvertoneReading ReadOvertoneTable(std::span<const QString> cells, OvertoneTable& entries);

// The row titles of the grid: " grundtone", " overtone  1" .. " overtone 10".
QString OvertoneRowTitle(int row);

}  // namespace velora::sound
