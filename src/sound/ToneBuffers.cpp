/*
 * Computes the tone generator's sample buffers and the overtone table helpers without touching any
 * device. MakeTone takes the loop length from LoopLength and sums the tone or its harmonics into
 * 64-bit values. It can then overwrite the loop with noise. Only then does it narrow everything
 * through FitSixteenBits, so an overtone sum that overflows is scaled as a whole rather than
 * clipped.
 */
#include "sound/ToneBuffers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/IntegerText.h"

namespace velora::sound {

namespace {

// Each preset is an 11-entry table in the same units as the overtone grid: the fundamental first,
// then overtones 1..10.
constexpr std::array kPresets = {
    OvertonePreset{u" ingen", {100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    OvertonePreset{u"1. trompet", {30, 30, 26, 24, 16, 8, 4, 4, 2, 0, 0}},
    OvertonePreset{u"2. klarinet", {32, 0, 14, 4, 18, 10, 16, 10, 4, 0, 0}},
    OvertonePreset{u"3. fløjte", {32, 32, 4, 6, 5, 0, 0, 0, 0, 0, 0}},
    OvertonePreset{u"4. violin", {22, 14, 12, 14, 22, 24, 24, 32, 22, 16, 0}},
    OvertonePreset{u"5. klaver", {100, 45, 28, 10, 5, 4, 2, 1, 1, 1, 0}},
};

constexpr int kShownSamples = 256;
constexpr double kFullScale = 300.0;  // amplitude 100 gives 30000

}  // namespace

int LoopLength(double frequency, int block) {
    if (!(frequency > 0))
        return block;
    // Counts the whole periods that fit in the block, less one and rounded, and converts them back
    // to samples. Example: 440 Hz in 100050 samples gives 1995 periods and 99977 samples. A
    // frequency so low that periods goes negative clamps to 0, and a zero, negative or NaN
    // frequency returns the whole block.
    const double periods = std::round(frequency / ToneRate * block - 1.0);
    const double h = std::round(periods * ToneRate / frequency);
    return static_cast<int>(std::clamp(h, 0.0, static_cast<double>(block)));
}

std::vector<std::int16_t> FitSixteenBits(std::span<const std::int64_t> values) {
    std::int64_t peak = 0;
    for (std::int64_t v : values)
        peak = std::max(peak, v < 0 ? -v : v);
    std::vector<std::int16_t> out(values.size());
    // When the peak already fits, values are copied unchanged. Otherwise each is multiplied by
    // 32767/peak and rounded, so a peak of 65534 maps to 32767 and -65534 to -32767.
    const bool fits = peak <= INT16_MAX;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double v = fits ? static_cast<double>(values[i])
                              : std::round(static_cast<double>(values[i]) * INT16_MAX /
                                           static_cast<double>(peak));
        out[i] = static_cast<std::int16_t>(v);
    }
    return out;
}

ToneBuffer MakeTone(const ToneChoice& c, core::IRandom& random) {
    const int block = c.Pulse ? PulseBlock : PlayBufferLength;
    const double f = c.Frequency;
    const double a = c.Amplitude;
    const int h = LoopLength(f, block);
    double scale = kFullScale;
    if (c.Overtones) {
        int sum = 0;
        for (std::uint16_t e : c.Entries)
            sum += e;
        // The scale shrinks with the table's total so the summed harmonics stay near full scale.
        // Entries {100, 0, ...} give 300*100/101, about 297.03, and with amplitude 50 and entry
        // 100 the fundamental's amplitude is round(14851.49) = 14851.
        scale = kFullScale * c.Entries[0] / (sum + 1);
    }
    std::vector<std::int64_t> wide(PlayBufferLength, 0);
    const double step = 2.0 * std::numbers::pi * f / ToneRate;
    if (c.Overtones) {
        double phase = 0.0;
        int harmonic = 0;
        for (std::uint16_t e : c.Entries) {
            if (e == 0)
                continue;
            // Each sounding entry takes the next harmonic number and a quarter turn of phase.
            phase += std::numbers::pi / 2;
            ++harmonic;
            const double amplitude = std::round(scale * a * e / 100.0);
            // Harmonics fill the whole block, while the plain tone below fills only the loop h and
            // starts at phase zero.
            for (int n = 1; n <= block; ++n) {
                wide[n - 1] += std::llround(amplitude * std::sin(phase + n * harmonic * step));
            }
        }
    } else {
        const double amplitude = std::round(kFullScale * a);
        for (int n = 1; n <= h; ++n)
            wide[n - 1] = std::llround(amplitude * std::sin((n - 1) * step));
    }
    if (c.WhiteNoise) {
        // Noise replaces the first h samples with values spread over -amplitude..amplitude. It
        // uses the overtone scale when overtones are on.
        const double amplitude = std::round(scale * a);
        for (int n = 1; n <= h; ++n) {
            const double r = random.Below(UINT32_MAX) / static_cast<double>(UINT32_MAX);
            wide[n - 1] = std::llround(amplitude * (2.0 * r - 1.0));
        }
    }
    ToneBuffer out;
    out.Loop = h;
    int length = h;
    if (c.Pulse) {
        // The tone followed by as much silence, played once.
        length = std::min(2 * h, PlayBufferLength);
        // Zeroing from h also clears any harmonic samples written past the loop, which leaves the
        // silent half.
        std::fill(wide.begin() + h, wide.end(), 0);
        // Non-pulse buffers keep the default of 256 loops.
        out.Loops = 1;
    }
    std::vector<std::int16_t> all = FitSixteenBits(wide);
    // Shown is taken before the resize, so the graph gets 256 samples even when the played length
    // is shorter.
    out.Shown.assign(all.begin(), all.begin() + kShownSamples);
    all.resize(static_cast<std::size_t>(length));
    out.Values = std::move(all);
    return out;
}

std::span<const OvertonePreset> OvertonePresets() {
    // The span points at the static table, so it stays valid for the whole run of the program.
    return kPresets;
}

OvertoneReading ReadOvertoneTable(std::span<const QString> cells, OvertoneTable& entries) {
    // Cells beyond the 11th are ignored, and fewer cells leave the remaining entries as they were.
    const std::size_t count = std::min<std::size_t>(cells.size(), OvertoneEntries);
    for (std::size_t i = 0; i < count; ++i) {
        const auto v = core::ParseInteger(cells[i]);
        if (!v)
            return {false, QStringLiteral("fejl i tabel")};
        // A negative value gets the same range message as one above 500.
        if (*v < 0 || *v > OvertoneLimit)
            return {false, QStringLiteral("0 <= data <= 500")};
        entries[i] = static_cast<std::uint16_t>(*v);
    }
    return {};
}

QString OvertoneRowTitle(int row) {
    // Row 1 and any lower row is the fundamental. A row r above it is overtone r-1, padded to two
    // characters, so row 2 gives " overtone  1".
    if (row <= 1)
        return QStringLiteral(" grundtone");
    return QStringLiteral(" overtone ") + core::IntegerText(row - 1).rightJustified(2, u' ');
}

}  // namespace velora::sound
