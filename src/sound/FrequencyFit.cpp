/*
 * Fits tones on 1-based amplitude spans. At returns 0 outside the span, so neighbours past either
 * end count as 0. EstimateFrequency takes the amplitude-weighted mean of bin k and its higher
 * neighbour, then corrects the amplitude for the sin x / x loss. FitCurve samples that shape
 * around the estimate. HighestBin and PeakBins choose the bins, and ToneOf names the nearest
 * semitone relative to A = 440 Hz.
 */
#include "sound/FrequencyFit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velora::sound {

namespace {

double At(std::span<const double> a, int k) {
    if (k < 1 || static_cast<std::size_t>(k) > a.size())
        return 0.0;
    return a[static_cast<std::size_t>(k - 1)];
}

double SincShape(double u) {
    return u == 0.0 ? 1.0 : std::abs(std::sin(u) / u);
}

constexpr const char16_t* kToneNames[12] = {u"A ", u"A#", u"B ", u"C ", u"C#", u"D ",
                                            u"D#", u"E ", u"F ", u"F#", u"G ", u"G#"};

}  // namespace

FrequencyEstimate EstimateFrequency(std::span<const double> amplitudes, int k, double binWidth) {
    FrequencyEstimate e;
    if (k < 2 || static_cast<std::size_t>(k) > amplitudes.size())
        return e;
    const double a1 = At(amplitudes, k);
    // On equal neighbours the lower bin k - 1 is chosen.
    const int d = At(amplitudes, k + 1) > At(amplitudes, k - 1) ? k + 1 : k - 1;
    const double a2 = At(amplitudes, d);
    // The negated >= also rejects a NaN sum.
    if (!(a1 + a2 >= 0.1))
        return e;
    e.Bin = k;
    e.Neighbour = d;
    // Bin k lies at (k - 1)·binWidth. For example, with k = 10, a1 = 3, d = 11, a2 = 1 and
    // binWidth = 2, the frequency is (9·3 + 10·1)/4·2 = 18.5 Hz.
    e.Frequency = ((k - 1) * a1 + (d - 1) * a2) / (a1 + a2) * binWidth;
    // A tone between two bins loses amplitude to both: undo the loss of the sin x / x shape.
    const double x = binWidth > 0.0 ? (e.Frequency / binWidth - (k - 1)) * std::numbers::pi : 0.0;
    // Continuing the example, x = (9.25 - 9)·π = π/4, so the amplitude becomes 3·0.785/0.707 ≈
    // 3.33.
    e.Amplitude = x == 0.0 ? a1 : a1 * x / std::sin(x);
    e.Ok = std::isfinite(e.Frequency) && std::isfinite(e.Amplitude);
    return e;
}

int HighestBin(std::span<const double> amplitudes, int first, int last) {
    first = std::max(first, 1);
    last = static_cast<int>(std::min<long long>(last, static_cast<long long>(amplitudes.size())));
    if (last < first)
        return 0;
    int k = first;
    // Starting at 0 means only positive amplitudes can win, so an all-zero range returns first.
    double largest = 0.0;
    for (int i = first; i <= last; ++i) {
        if (At(amplitudes, i) > largest) {
            largest = At(amplitudes, i);
            k = i;
        }
    }
    return k;
}

std::vector<int> PeakBins(std::span<const double> amplitudes) {
    std::vector<int> peaks;
    const auto n = static_cast<int>(amplitudes.size());
    // Bin 1 is never a peak; the last bin is compared with a 0 past the end.
    for (int k = 2; k <= n; ++k) {
        const double a = At(amplitudes, k);
        if (a > At(amplitudes, k - 1) && a > At(amplitudes, k + 1))
            peaks.push_back(k);
    }
    // stable_sort keeps equal amplitudes in bin order.
    std::stable_sort(peaks.begin(), peaks.end(),
                     [&](int x, int y) { return At(amplitudes, x) > At(amplitudes, y); });
    return peaks;
}

int FrequencyDecimals(double f) {
    if (f <= 0.1)
        return 2;
    if (f <= 1)
        return 5;
    if (f <= 10)
        return 4;
    if (f <= 100)
        return 3;
    return 2;
}

Tone ToneOf(double f) {
    Tone t;
    if (!(f > 50.0) || !std::isfinite(f))
        return t;
    const double s = 12.0 * std::log2(f / 440.0);
    const double r = std::round(s);
    // The double modulo maps negative semitone counts into 0..11. For 261.63 Hz, s ≈ -9, giving -9
    // % 12 = -9 and then 3, which is "C ".
    const int index = ((static_cast<int>(r) % 12) + 12) % 12;
    t.Ok = true;
    t.Name = QString::fromUtf16(kToneNames[index]);
    t.Deviation = s - r;
    return t;
}

std::vector<std::pair<double, double>> FitCurve(const FrequencyEstimate& e, double binWidth) {
    std::vector<std::pair<double, double>> points;
    if (!e.Ok || !(binWidth > 0.0))
        return points;
    points.reserve(1001);
    for (int step = 0; step <= 1000; ++step) {
        // 1001 points from five bin widths below to five above bin k's own frequency, (k -
        // 1)·binWidth.
        const double x = (e.Bin - 6 + step / 100.0) * binWidth;
        const double u = (x - e.Frequency) / binWidth * std::numbers::pi;
        points.emplace_back(x, e.Amplitude * SincShape(u));
    }
    return points;
}

}  // namespace velora::sound
