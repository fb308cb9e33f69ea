/*
 * Builds the test signals as 16-bit samples and finds a stretch of a recording that can be looped.
 * MakeTestSignal returns a fixed 1024-sample buffer for the pulse and the click. For the other
 * signals it sizes a sine or noise buffer to outlast the recording that starts after the lead time
 * given by SignalLeadSeconds. LoopStretch works only on the samples it is handed.
 */
#include "sound/TestSignals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/IRandom.h"

namespace velora::sound {

namespace {

constexpr int kShortSignal = 1024;

// Sample i of a sine of frequency f at the given rate, rounded to the nearest integer; amplitudes
// up to 30000 stay inside the 16-bit range.
std::int16_t SineSample(double amplitude, double f, int i, std::uint32_t rate) {
    return static_cast<std::int16_t>(
        std::lround(amplitude * std::sin(2 * std::numbers::pi * f * i / rate)));
}

}  // namespace

double SignalLeadSeconds(std::uint16_t signal) {
    return signal == SignalClick2048 ? 0.01 : 0.1;
}

std::vector<std::int16_t> MakeTestSignal(std::uint16_t signal, std::uint32_t rate,
                                         double waitSeconds, int recordedSamples,
                                         core::IRandom& random) {
    // Codes outside 1..5 and a zero rate give an empty buffer; a zero rate would otherwise divide
    // by zero in SineSample.
    if (signal == SignalNone || signal > SignalClick2048 || rate == 0)
        return {};
    if (signal == SignalPulse1000 || signal == SignalClick2048) {
        std::vector<std::int16_t> s(kShortSignal, 0);
        for (int i = 0; i < kShortSignal; ++i) {
            // The pulse is 1024 samples of a 1000 Hz sine; the click is silent except for samples
            // 200..309, a 110-sample burst of 2048 Hz at amplitude 30000.
            if (signal == SignalPulse1000)
                s[static_cast<std::size_t>(i)] = SineSample(10000, 1000, i, rate);
            else if (i >= 200 && i < 310)
                s[static_cast<std::size_t>(i)] = SineSample(30000, 2048, i, rate);
        }
        return s;
    }
    // The signal must still sound when the last sample of the recording is taken.
    const double lead = std::ceil(waitSeconds * rate);
    // Example at 22050 samples/s with waitSeconds 0.1 and 22050 recorded samples: lead 2205, spare
    // 2205, length 26460. A negative recordedSamples counts as zero, and the total is capped at
    // PlayBufferLimit.
    const double spare = std::ceil(0.1 * rate);
    const auto length = static_cast<int>(
        std::min<double>(lead + std::max(recordedSamples, 0) + spare, PlayBufferLimit));
    std::vector<std::int16_t> s(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        auto& v = s[static_cast<std::size_t>(i)];
        if (signal == SignalWhiteNoise) {
            // The sum of three draws bunches towards its middle, so the noise is peaked rather
            // than flat, and subtracting 15000 shifts it down around zero.
            v = static_cast<std::int16_t>(static_cast<int>(random.Below(10000)) +
                                          static_cast<int>(random.Below(10000)) +
                                          static_cast<int>(random.Below(10000)) - 15000);
        } else {
            // The only code left here besides Signal440 is Signal512, so everything else is a 512
            // Hz sine.
            v = SineSample(10000, signal == Signal440 ? 440 : 512, i, rate);
        }
    }
    return s;
}

Stretch LoopStretch(std::span<const std::int16_t> samples) {
    const auto count = static_cast<int>(samples.size());
    // at(i) reads the 1-based sample i.
    const auto at = [&](int i) { return samples[static_cast<std::size_t>(i - 1)]; };
    Stretch r;
    if (count < 1)
        return r;
    int first = 1;
    // last starts at count-1, so the final sample never belongs to the stretch.
    int last = count - 1;
    // Skips a leading positive run and then the negative run after it, so first stops at the first
    // sample >= 0 that follows; a zero at the very start stops the skipping at once.
    while (first < count && at(first) > 0)
        ++first;
    while (first < count && at(first) < 0)
        ++first;
    // Back from the end over four runs of sign, so that the loop ends where it begins.
    for (int run = 0; run < 4; ++run) {
        // Runs 0 and 2 strip negative samples from the end and runs 1 and 3 strip positive ones,
        // and first < last keeps last from passing first. An input with no sign change drives
        // first to count with last at count-1, which is the empty result.
        const bool negative = run % 2 == 0;
        while (first < last && last >= 1 && (negative ? at(last) < 0 : at(last) > 0))
            --last;
    }
    r.First = first;
    r.Last = last;
    return r;
}

}  // namespace velora::sound
