/*
 * Reads a .wav or .LYD file into the state and reports one spectrum block of it: the transform
 * length, the bin width and the fitted peaks. ReadSoundFile loads the samples into the store, and
 * ComputeSpectrum transforms the requested block. Each bin from PeakBins is then fitted by
 * EstimateFrequency and named by ToneOf.
 */
#include "sound/SpectrumReport.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <string>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "expr/ModelText.h"
#include "files/DataFileSave.h"
#include "files/DataFilesOf.h"
#include "files/WaveFile.h"
#include "platform/VectorState.h"
#include "sound/FrequencyFit.h"
#include "sound/Spectrum.h"

namespace velora::sound {

namespace {

// Exit code 1 with empty output and the message as the error text.
expr::VerbOutput Failed(const std::string& problem) {
    return {1, std::string(), "velora-cli spectrum: " + problem + "\n"};
}

// Extensions are compared upper-cased and any other extension returns false; a .LYD counts only
// when it reads and leaves at least one sample.
bool ReadSoundFile(core::AppState& state, const QString& path) {
    const QString ext = QFileInfo(path).suffix().toUpper();
    if (ext == u"WAV")
        return files::ReadWaveFileInto(state, path);
    if (ext != u"LYD")
        return false;
    return files::ReadDataFile(state, files::DataFilesOf(state), path).Ok &&
           state.Store.SoundCount > 0;
}

}  // namespace

bool IsSoundFileName(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toUpper();
    return ext == u"WAV" || ext == u"LYD";
}

expr::VerbOutput ReportSpectrum(core::AppState& state, FourierTransform& transform,
                                const SpectrumRequest& o) {
    if (!ReadSoundFile(state, o.Path))
        return Failed("cannot read " + o.Path.toStdString());

    platform::ClearUpperVectorState();
    const auto& s = state.Store;
    // The store keeps sample 1 at element 1, hence the span starts after element 0; the count is
    // clamped to 0..SoundCapacity - 2.
    const int count = std::clamp(s.SoundCount, 0, core::SoundCapacity - 2);
    const std::span<const std::int16_t> samples(s.SoundSamples.data() + 1,
                                                static_cast<std::size_t>(count));
    const Spectrum spectrum =
        ComputeSpectrum(transform, samples, o.Start,
                        o.Block.value_or(state.SoundView.FourierBlockSize), s.SoundInterval);
    std::string out = "transform: " + core::IntegerText(spectrum.Block.Length).toStdString() +
                      "\nresolution: " + expr::ShortestNumberText(spectrum.BinWidth) + "\n";
    int shown = 0;
    // A peak whose fit fails is skipped and not counted toward Peaks, so fewer lines can appear;
    // Peaks 0 prints none.
    for (int k : PeakBins(spectrum.Amplitudes)) {
        if (shown >= o.Peaks)
            break;
        const FrequencyEstimate e = EstimateFrequency(spectrum.Amplitudes, k, spectrum.BinWidth);
        if (!e.Ok)
            continue;
        // A tone ToneOf cannot name prints as -, which keeps four fields on each line.
        const Tone tone = ToneOf(e.Frequency);
        out += "peak: " + expr::ShortestNumberText(e.Frequency) + " " +
               expr::ShortestNumberText(e.Amplitude) + " " +
               (tone.Ok ? tone.Name.trimmed().toStdString() : std::string("-")) + "\n";
        ++shown;
    }
    return {0, out, std::string()};
}

}  // namespace velora::sound
