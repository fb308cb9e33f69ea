#pragma once
// The sound view on the state: one block of samples as the graph, or the amplitude spectrum of
// a block, the frequency fit on a shown spectrum with its memo table, the harmonic walk, the
// page keys, and the samples rebuilt from an edited spectrum. The mathematics are the pure
// functions of Spectrum and FrequencyFit; this adapts them to the store.

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "core/KeyMap.h"
#include "sound/FourierTransform.h"
#include "sound/FrequencyFit.h"

namespace velora::core {
class AppState;
}

namespace velora::sound {

// A block of samples is at most this long on the graph.
inline constexpr int SoundBlockLimit = 4396;

// Fixed(x, w, d): x with d decimals, right-aligned to w characters, the program's decimal.
QString PaddedFixed(const core::AppState& state, double x, int width, int decimals);

class SoundView {
  public:
    explicit SoundView(core::AppState& state) : m_state(state) {}
    SoundView(const SoundView&) = delete;
    SoundView& operator=(const SoundView&) = delete;

    // The block SoundBlockStart, SoundBlockSize (both kept inside the samples) as the graph;
    // while the view shows spectra the block is only selected.
    void ShowSoundBlock();
    // The spectrum of `size` samples from `start` on, drawn unless a continuous run has Shift
    // down. False when there is nothing to transform.
    bool ShowSpectrum(int start, int size);
    // The samples 1..n from the edited spectrum of the last forward transform.
    void RebuildSamplesFromSpectrum();

    // The fit of bin `peak`, or (0) of the highest bin in the marked rectangle or the plotted
    // range. The frequency, or nothing when no fit was made.
    std::optional<double> FrequencyFit(int peak);
    // "Fit" with a modifier and a marked rectangle around the fundamental: the rectangle moves
    // right by the fundamental, then by the distance of the last two peaks, fitting harmonics
    // 2..11; the walk stops at the first peak that gives no fit.
    void HarmonicWalk();
    // Page Up and Page Down (alt: also fit the highest peak of the new spectrum).
    void Page(core::KeyCommand command, bool alt);
    // "Fourier" outside a run, after the block dialog's OK: the spectrum, or the scan of every
    // whole block into the memo when the dialog asked for it (ModifierState Alt).
    void ShowSpectrumOrScan();

    // The fitted shapes of the fits since the spectrum was drawn (drawn in red over it): each a
    // polyline of world points; a run draws a vertical line at the frequency instead.
    const std::vector<std::vector<std::pair<double, double>>>& FitCurves() const {
        return m_curves;
    }

    FourierTransform& Transform() { return m_transform; }

  private:
    std::optional<double> FitAt(int k, double binWidth);
    double BinWidth() const;
    bool SoundRunActive() const;
    void ShowPagingMessage(double start, int size);

    core::AppState& m_state;
    FourierTransform m_transform;
    std::vector<std::vector<std::pair<double, double>>> m_curves;
};

// Fills the sound slots of the state (spectrum, rebuild, block redraw, page keys) with view.
void FillSoundViewSlots(core::AppState& state, SoundView& view);

}  // namespace velora::sound
