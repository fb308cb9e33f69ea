/*
 * Builds a stereo beat loop whose samples alternate between channels: odd indices carry f1 and
 * even ones f2. The loop length is chosen to hold whole periods of f1, and f2 is moved to whole
 * periods of that same length. Alongside the played buffer it produces a summed curve for the
 * graph.
 */
#include "sound/BeatBuffers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/NumberText.h"
#include "sound/ToneBuffers.h"

namespace velora::sound {

namespace {

constexpr int kShownFrames = 3000;

std::int16_t BeatValue(long long i, double f1, double f2, double amplitude) {
    // Indices step twice per frame, so π·f/ToneRate per index is 2π·f/ToneRate per frame on each
    // channel.
    const double f = i % 2 == 1 ? f1 : f2;
    return static_cast<std::int16_t>(std::lround(
        amplitude * std::sin(static_cast<double>(i) * std::numbers::pi * f / ToneRate)));
}

}  // namespace

BeatLoop MakeBeats(double f1, double f2, int amplitude) {
    BeatLoop b;
    const double periods = std::round(f1 / ToneRate * 0.5 * PlayBufferLength - 1.0);
    b.Values = static_cast<int>(
        std::min<double>(std::round(2.0 * periods * ToneRate / f1), PlayBufferLength));
    const int l = std::max(b.Values, 2);
    // Rounds f2 to the nearest frequency whose half-periods fit an integer number of times in l
    // samples, so f2 also repeats cleanly.
    b.Frequency2 = 2.0 * std::round(f2 / ToneRate * l * 0.5) / l * ToneRate;
    const double a = 300.0 * amplitude;
    std::vector<std::int16_t> buffer(PlayBufferLength);
    for (int i = 1; i <= PlayBufferLength; ++i)
        buffer[i - 1] = BeatValue(i, f1, b.Frequency2, a);
    if (buffer[l - 1] > 0)
        buffer[l - 1] = 0;
    const int frames = std::min(kShownFrames, l);
    for (int j = 1; j <= frames && 2 * j < PlayBufferLength; ++j)
        b.Shown.push_back(buffer[2 * j - 1] + (buffer[2 * j - 2] + buffer[2 * j]) / 2.0);
    const int played = l % 2 == 0 ? l : 2 * l;
    b.Played.resize(static_cast<std::size_t>(played));
    for (int i = 1; i <= played; ++i)
        b.Played[i - 1] = i <= PlayBufferLength ? buffer[i - 1] : BeatValue(i, f1, b.Frequency2, a);
    if (played != l && b.Played[played - 1] > 0)
        b.Played[played - 1] = 0;
    return b;
}

QString BeatText(double f1, double f2, QChar decimal) {
    return QStringLiteral("fstød: ") + core::FixedText(std::fabs(f1 - f2), 2, decimal);
}

}  // namespace velora::sound
