// The sweep is smoothed in a vector of its own: the passes over a long tone would reach past the
// end of the store's sample block.

#include "sound/MeasurementTones.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound/ToneBuffers.h"

namespace velora::sound {

namespace {

constexpr int kFade = 100;

double Percent(int max, int min) {
    return (max - min) * 0.5 / FullScaleAmplitude * 100.0;
}

}  // namespace

double ToneEnvelope(int a, int length) {
    if (a <= kFade)
        return 200.0 * (a - 1);
    if (a > length - kFade)
        return 200.0 * (length - a);
    return 20000.0;
}

std::vector<std::int16_t> MeasurementTone(double frequency, int length) {
    std::vector<std::int16_t> tone(static_cast<std::size_t>(std::max(length, 0)));
    const double step = 2.0 * std::numbers::pi * frequency / ToneRate;
    for (int a = 1; a <= length; ++a)
        tone[a - 1] =
            static_cast<std::int16_t>(std::lround(ToneEnvelope(a, length) * std::sin(step * a)));
    return tone;
}

double SmoothedAmplitude(std::span<const std::int16_t> s) {
    const int n = static_cast<int>(s.size());
    if (n < 3)
        return 0.0;
    int max = INT32_MIN;
    int min = INT32_MAX;
    // s is 1-based in the reasoning: s[j] is s[j - 1] here.
    for (int j = 2; j <= n - 1; ++j) {
        const int v = (s[j - 2] + s[j]) / 4 + s[j - 1] / 2;
        max = std::max(max, v);
        min = std::min(min, v);
    }
    return Percent(max, min);
}

double SweepAmplitude(std::span<const std::int16_t> samples) {
    const int e = static_cast<int>(samples.size());
    if (e < 13)
        return 0.0;
    std::vector<int> a(samples.begin(), samples.end());
    std::vector<int> b = a;
    for (int pass = 0; pass < 4; ++pass) {
        for (int j = 1; j + 1 < e; ++j)
            b[j] = a[j - 1] / 3 + a[j] / 3 + a[j + 1] / 3;
        std::swap(a, b);
    }
    const int first = std::max(1, e / 3);
    int max = INT32_MIN;
    int min = INT32_MAX;
    for (int j = first; j <= e - 10; ++j) {
        max = std::max(max, a[j - 1]);
        min = std::min(min, a[j - 1]);
    }
    return Percent(max, min);
}

int SweepToneLength(double stepTime) {
    return static_cast<int>(
        std::min<double>(std::round((stepTime + 0.01) * ToneRate), PlayBufferLength));
}

int SweepCount(int start, int stop, int step) {
    if (step <= 0 || stop < start)
        return 0;
    return (stop - start) / step + 1;
}

}  // namespace velora::sound
