#include "sound/SoundView.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "acquisition/ApparatusNumbers.h"
#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "core/Codes.h"
#include "core/IntegerText.h"
#include "core/InternalError.h"
#include "core/NumberText.h"
#include "core/StoreOperations.h"
#include "graph/Scaling.h"
#include "platform/VectorState.h"
#include "sound/Spectrum.h"

namespace velora::sound {

namespace {

constexpr int kHarmonicSteps = 10;  // harmonics 2..11 after the fundamental
constexpr int kLabPro = 102;        // its converter has 12 bits, not 16

std::span<const std::int16_t> Samples(const core::MeasurementStore& s) {
    const int count = std::clamp(s.SoundCount, 0, core::SoundCapacity - 1);
    return {s.SoundSamples.data() + 1, static_cast<std::size_t>(count)};
}

std::span<const double> ShownAmplitudes(const core::MeasurementStore& s) {
    const auto n = std::min<std::uint32_t>(s.PointCount, core::StoreCapacity - 1);
    return {s.YData[1].data() + 1, n};
}

}  // namespace

QString PaddedFixed(const core::AppState& state, double x, int width, int decimals) {
    return core::FixedText(x, decimals, state.Config.DecimalSeparator).rightJustified(width, u' ');
}

bool SoundView::SoundRunActive() const {
    // The parameter dialog sets the continuous state before a run starts; only a running timer
    // makes it a run.
    return m_state.SoundView.SoundRunState != core::SoundIdle && m_state.Run.TimerEnabled;
}

double SoundView::BinWidth() const {
    const auto& s = m_state.Store;
    if (s.TransformLength == 0 || !(s.SoundInterval > 0.0))
        return 0.0;
    return 1.0 / s.SoundInterval / s.TransformLength;
}

void SoundView::ShowPagingMessage(double start, int size) {
    m_state.Status().ShowMessage(QStringLiteral("PgUp, PgDown, Start: ") +
                                 PaddedFixed(m_state, start, 1, 3) +
                                 QStringLiteral(" s, blokstørrelse: ") + core::IntegerText(size));
}

void SoundView::ShowSoundBlock() {
    core::RunChecked(m_state, QStringLiteral("lydvisning"), [&] {
        auto& s = m_state.Store;
        const int count = std::clamp(s.SoundCount, 0, core::SoundCapacity - 2);
        int start = std::max(s.SoundBlockStart, 1);
        const int size = std::min({s.SoundBlockSize, SoundBlockLimit, count});
        if (size < 1)
            return;
        if (start + size - 1 > count)
            start = count - size + 1;
        s.SoundBlockStart = start;
        s.SoundBlockSize = size;
        m_state.Graphics.AxisType = core::AxisCross;
        s.PointCount = static_cast<std::uint32_t>(size);
        s.RangeLast = s.PointCount;

        int largest = 0;
        int smallest = 0;
        for (int j = start; j < start + size; ++j) {
            largest = std::max<int>(largest, s.SoundSamples[j]);
            smallest = std::min<int>(smallest, s.SoundSamples[j]);
        }
        QString text = QStringLiteral("Tid pr måling: ") +
                       PaddedFixed(m_state, s.SoundInterval * 1e6, 6, 2) + QStringLiteral(" µs ");
        if (largest == smallest) {
            text += QStringLiteral(" ingen data!");
            m_state.Graphics.Styles.MarkerType[1] = 3;
            m_state.Graphics.Styles.UpdateShown(1);
        }
        m_state.Status().ShowMessage(text);
        if (m_state.SoundView.FourierView == 1)
            return;

        m_curves.clear();
        s.XName = m_state.Config.DefaultXName;
        s.YName = QStringLiteral("y/");
        core::RebuildAxisLabels(m_state);
        for (int j = start; j < start + size; ++j) {
            s.XData[j - start + 1] = j * s.SoundInterval;
            s.YData[1][j - start + 1] = s.SoundSamples[j];
        }
        s.RangeFirst = 1;
        m_state.Graph().AutoscaleSavedRangeAndRedraw();
        core::SetPointCountText(m_state, s.PointCount);
        s.SpectrumShown = 0;
        if (!SoundRunActive())
            ShowPagingMessage(start * s.SoundInterval, size);
    });
}

bool SoundView::ShowSpectrum(int start, int size) {
    auto& s = m_state.Store;
    if (s.PointCount == 0 || s.SoundCount < 1)
        return false;
    platform::ClearUpperVectorState();
    bool shown = false;
    core::RunChecked(m_state, QStringLiteral("fourieranalyse"), [&] {
        const bool run = SoundRunActive();
        if (!run)
            m_state.Status().ShowMessage(QStringLiteral("Beregner fourierkoefficienter..."));
        const Spectrum spectrum =
            ComputeSpectrum(m_transform, Samples(s), start, size, s.SoundInterval);
        const int n = spectrum.Block.Length;
        if (n == 0)
            return;
        s.SpectrumRe.Fill(0.0f);
        s.SpectrumIm.Fill(0.0f);
        for (int i = 1; i <= n; ++i) {
            s.SpectrumRe[i] =
                static_cast<float>(spectrum.Bins[static_cast<std::size_t>(i - 1)].real());
            s.SpectrumIm[i] =
                static_cast<float>(spectrum.Bins[static_cast<std::size_t>(i - 1)].imag());
        }
        s.TransformLength = static_cast<std::uint16_t>(n);
        auto& view = m_state.SoundView;
        view.PeakIndex = static_cast<std::uint16_t>(spectrum.PeakIndex);
        view.SpectrumScale = spectrum.Scale;
        const auto shownBins = static_cast<int>(spectrum.Amplitudes.size());
        s.PointCount = static_cast<std::uint32_t>(shownBins);
        for (int i = 1; i <= shownBins; ++i) {
            s.XData[i] = spectrum.Frequencies[static_cast<std::size_t>(i - 1)];
            s.YData[1][i] = spectrum.Amplitudes[static_cast<std::size_t>(i - 1)];
        }
        s.RangeFirst = 1;
        s.RangeLast = s.PointCount;
        shown = true;
        // Shift during a continuous run: the spectrum is computed for the fit, not drawn.
        if (run && view.SoundRunState == core::SoundContinuous &&
            view.ModifierState == core::ModifierShift)
            return;
        m_curves.clear();
        s.XName = QStringLiteral("f/Hz");
        s.YName = QStringLiteral("y/");
        m_state.Graphics.AxisType = core::AxisRoomLeft;
        core::RebuildAxisLabels(m_state);
        if (m_state.Run.AutoscaleOnStart || s.SpectrumShown == 0)
            m_state.Graph().AutoscaleSavedRangeAndRedraw();
        else
            m_state.Graph().Redraw();
        core::SetPointCountText(m_state, s.PointCount);
        s.SpectrumShown = 1;
        view.PeakCount = 0;
        if (!run)
            ShowPagingMessage(s.SoundBlockStart * s.SoundInterval,
                              m_state.SoundView.FourierBlockSize);
    });
    return shown;
}

void SoundView::RebuildSamplesFromSpectrum() {
    platform::ClearUpperVectorState();
    core::RunChecked(m_state, QStringLiteral("tilbagetransformation"), [&] {
        auto& s = m_state.Store;
        const int n = s.TransformLength;
        if (!IsTransformLength(n))
            return;
        std::vector<std::complex<float>> bins(static_cast<std::size_t>(n));
        for (int i = 1; i <= n; ++i)
            bins[static_cast<std::size_t>(i - 1)] = {s.SpectrumRe[i], s.SpectrumIm[i]};
        const std::vector<std::int16_t> samples =
            RebuildSamples(m_transform, bins, m_state.SoundView.SpectrumScale);
        for (int i = 1; i <= n; ++i)
            s.SoundSamples[i] = samples[static_cast<std::size_t>(i - 1)];
        s.SoundCount = n;
        const int shown = std::min(n / 2, ShownBinLimit);
        s.PointCount = static_cast<std::uint32_t>(shown);
        for (int i = 1; i <= shown; ++i) {
            s.XData[i] = i * s.SoundInterval;
            s.YData[1][i] = s.SoundSamples[i];
        }
        s.RangeFirst = 1;
        s.RangeLast = static_cast<std::uint32_t>(std::clamp(s.SoundBlockSize, 1, shown));
        s.SpectrumShown = 0;
        m_curves.clear();
    });
}

std::optional<double> SoundView::FrequencyFit(int peak) {
    std::optional<double> result;
    core::RunChecked(m_state, QStringLiteral("frekvensfit"), [&] {
        const auto& s = m_state.Store;
        const auto amplitudes = ShownAmplitudes(s);
        int k = peak;
        if (k == 0) {
            if (s.SpectrumShown == 0) {
                m_state.Status().ShowMessage(
                    QStringLiteral("Vælg først Fourier og afmærk en top med musen"));
                return;
            }
            std::uint32_t first = m_state.Graphics.PlotFirst;
            std::uint32_t last = m_state.Graphics.PlotLast;
            if (m_state.Marked.RectMarked) {
                std::tie(first, last) = graph::MarkedPointRange(m_state, s.RangeFirst, s.RangeLast);
                m_state.Mouse().EraseMouseRectangle();
                m_state.Marked.RectMarked = false;
            }
            k = HighestBin(amplitudes, static_cast<int>(first), static_cast<int>(last));
        }
        result = FitAt(k, BinWidth());
    });
    return result;
}

std::optional<double> SoundView::FitAt(int k, double binWidth) {
    auto& view = m_state.SoundView;
    const auto& s = m_state.Store;
    const FrequencyEstimate e = EstimateFrequency(ShownAmplitudes(s), k, binWidth);
    if (!e.Ok)
        return std::nullopt;
    const bool run = SoundRunActive();
    m_curves.push_back(
        run ? std::vector<std::pair<double, double>>{{e.Frequency, 0.0}, {e.Frequency, e.Amplitude}}
            : FitCurve(e, binWidth));
    m_state.Graph().Redraw();

    const double f = e.Frequency;
    const int decimals = FrequencyDecimals(f);
    const QChar sep = m_state.Config.ListSeparator;
    QString text = QStringLiteral("f: ") + PaddedFixed(m_state, f, 1, decimals) +
                   QStringLiteral(", ampl.: ") + PaddedFixed(m_state, e.Amplitude, 1, 1);
    if (run &&
        (view.ModifierState == core::ModifierShift || view.ModifierState == core::ModifierCtrl)) {
        const double seconds =
            static_cast<double>(view.CaptureStartMs - m_state.Run.RunStartMs) / 1000.0;
        m_state.Memo().Append(QStringLiteral("t,s ") + sep + PaddedFixed(m_state, seconds, 1, 3) +
                              sep + u' ' + PaddedFixed(m_state, f, 1, 3));
    }
    if (view.ModifierState == core::ModifierAlt) {
        m_state.Memo().Append(PaddedFixed(m_state, s.SoundBlockStart * s.SoundInterval, 1, 3) +
                              sep + u' ' + PaddedFixed(m_state, f, 1, 3));
        return f;
    }

    int largest = 0;
    int smallest = 0;
    for (int i = 1; i < std::min(s.SoundCount, core::SoundCapacity - 1); ++i) {
        largest = std::max<int>(largest, s.SoundSamples[i]);
        smallest = std::min<int>(smallest, s.SoundSamples[i]);
    }
    const int apparatus = m_state.Shell.ApparatusNumber;
    if (apparatus == acquisition::apparatus::SoundCard)
        view.Saturation = (largest + std::abs(smallest)) * 0.5 / 32768.0 * 100.0;
    else if (apparatus == kLabPro)
        view.Saturation = (largest + std::abs(smallest)) / 4096.0 * 100.0;

    const Tone tone = view.ToneShown ? ToneOf(f) : Tone{};
    const QString toneText =
        tone.Ok ? tone.Name + u' ' + PaddedFixed(m_state, tone.Deviation, 5, 2) : QString();
    if (tone.Ok)
        text += QStringLiteral(", tone: ") + toneText;
    if (run) {
        text += QStringLiteral(", mætning:") + PaddedFixed(m_state, view.Saturation, 1, 1);
    } else {
        view.PeakCount += 1;
        if (view.PeakCount == 1) {
            m_state.Memo().Append(QStringLiteral(" frekvens\t amplitude\t forhold") +
                                  (view.ToneShown ? QStringLiteral("\t tone") : QString()));
            view.FirstPeakFrequency = f;
        }
        QString line = PaddedFixed(m_state, f, 9, decimals) + u'\t' +
                       PaddedFixed(m_state, e.Amplitude, 8, 1) + u'\t' +
                       PaddedFixed(m_state, f / view.FirstPeakFrequency, 8, 2);
        if (tone.Ok)
            line += u'\t' + toneText;
        m_state.Memo().Append(line);
        if (view.PeakCount <= 11) {
            const double rounded = std::clamp(std::round(e.Amplitude), 0.0, 65535.0);
            view.OvertoneAmplitudes[view.PeakCount] = static_cast<std::uint16_t>(rounded);
        }
    }
    m_state.Status().ShowMessage(text);
    return f;
}

void SoundView::HarmonicWalk() {
    core::RunChecked(m_state, QStringLiteral("frekvensfit"), [&] {
        auto& s = m_state.Store;
        auto& marked = m_state.Marked;
        if (s.SpectrumShown == 0 || !marked.RectMarked)
            return;
        const auto amplitudes = ShownAmplitudes(s);
        const double width = BinWidth();
        if (!(width > 0.0))
            return;
        // The rectangle walks in frequency: its world bounds move, its rows stay.
        double left = marked.Left;
        double right = marked.Right;
        const auto binsIn = [&](double lo, double hi) {
            const int first = static_cast<int>(std::ceil(lo / width)) + 1;
            const int last = static_cast<int>(std::floor(hi / width)) + 1;
            return HighestBin(amplitudes, first, last);
        };
        std::optional<double> f = FitAt(binsIn(left, right), width);
        double previous = 0.0;
        for (int step = 0; step < kHarmonicSteps && f; ++step) {
            const double shift = *f - previous;
            previous = *f;
            left += shift;
            right += shift;
            marked.Left = left;
            marked.Right = right;
            m_state.Mouse().DrawMouseRectangle();
            f = FitAt(binsIn(left, right), width);
        }
    });
}

void SoundView::Page(core::KeyCommand command, bool alt) {
    auto& s = m_state.Store;
    if (s.SoundCount <= 1)
        return;
    const int fourier = m_state.SoundView.FourierBlockSize;
    const bool spectrum = s.SpectrumShown == 1;
    if (command == core::KeyCommand::SoundPageBack) {
        if (spectrum) {
            s.SoundBlockStart = std::max(s.SoundBlockStart - fourier, 1);
            ShowSpectrum(s.SoundBlockStart, fourier);
        } else {
            s.SoundBlockStart = std::max(s.SoundBlockStart - s.SoundBlockSize, 1);
            ShowSoundBlock();
        }
        return;
    }
    if (command != core::KeyCommand::SoundPageForward)
        return;
    if (spectrum) {
        s.SoundBlockStart =
            std::max(std::min(s.SoundBlockStart + fourier, s.SoundCount - fourier), 1);
        ShowSpectrum(s.SoundBlockStart, fourier);
        if (alt)
            FrequencyFit(m_state.SoundView.PeakIndex);
    } else {
        s.SoundBlockStart += s.SoundBlockSize;
        ShowSoundBlock();
    }
}

void SoundView::ShowSpectrumOrScan() {
    auto& s = m_state.Store;
    auto& view = m_state.SoundView;
    if (view.ModifierState != core::ModifierAlt) {
        ShowSpectrum(s.SoundBlockStart, view.FourierBlockSize);
        return;
    }
    const QChar sep = m_state.Config.ListSeparator;
    m_state.Memo().Append(QStringLiteral("t/s") + sep + QStringLiteral("f/Hz"));
    const int blocks = view.FourierBlockSize > 0 ? s.SoundCount / view.FourierBlockSize : 0;
    for (int i = 1; i <= blocks; ++i) {
        s.SoundBlockStart = (i - 1) * view.FourierBlockSize + 1;
        if (ShowSpectrum(s.SoundBlockStart, view.FourierBlockSize))
            FrequencyFit(view.PeakIndex);
    }
    view.ModifierState = core::ModifierNone;
}

void FillSoundViewSlots(core::AppState& state, SoundView& view) {
    auto& slots = state.Sound();
    slots.ShowSpectrum.Fill(
        [&view](std::int32_t start, std::int32_t size) { return view.ShowSpectrum(start, size); });
    slots.RebuildSamplesFromSpectrum.Fill([&view] { view.RebuildSamplesFromSpectrum(); });
    slots.RedrawSoundBlock.Fill([&view] { view.ShowSoundBlock(); });
    state.Tasks().PageSoundView.Fill(
        [&view](core::AppState&, core::KeyCommand c, bool alt) { view.Page(c, alt); });
}

}  // namespace velora::sound
