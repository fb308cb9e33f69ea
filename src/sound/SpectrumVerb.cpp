/*
 * Runs the velora-cli spectrum command. It parses the arguments into a file path and three
 * positive options, loads the sound file into the state, and prints the transform length, the bin
 * width and up to --peaks fitted peaks of one spectrum block. Argument errors exit with 2 and the
 * usage text, a file that cannot be read exits with 1, and success exits with 0.
 */
#include "sound/SpectrumVerb.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <string>
#include <variant>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "files/DataFileSave.h"
#include "files/DataFilesOf.h"
#include "files/WaveFile.h"
#include "platform/VectorState.h"
#include "sound/FrequencyFit.h"
#include "sound/Spectrum.h"

namespace velora::sound {

namespace {

constexpr char kSpectrumUsage[] =
    "usage: velora-cli spectrum FILE.wav|FILE.LYD [--peaks N] [--block N] [--start S]\n";

// Exit code 2, with the problem followed by the usage line as the error text.
expr::VerbOutput SpectrumUsage(const std::string& problem) {
    return {2, std::string(), "velora-cli spectrum: " + problem + "\n" + kSpectrumUsage};
}

expr::VerbOutput Failed(const std::string& problem) {
    return {1, std::string(), "velora-cli spectrum: " + problem + "\n"};
}

struct Options {
    QString Path;
    int Peaks = 1;
    std::optional<int> Block;
    int Start = 1;
};

// A positive whole number of the option's value.
std::optional<int> PositiveValue(const QString& text) {
    // Text that is not an integer, or a value outside 1..1,000,000, gives nothing, so a start of 0
    // is refused.
    const auto v = core::ParseInteger(text);
    if (!v || *v < 1 || *v > 1'000'000)
        return std::nullopt;
    return static_cast<int>(*v);
}

std::variant<Options, std::string> ParseOptions(const QStringList& args) {
    Options o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Any argument not starting with '-' is the file, and a second such argument is an error.
        if (!a.startsWith(u'-')) {
            if (!o.Path.isEmpty())
                return std::string("one file expected");
            o.Path = a;
            continue;
        }
        // The value is taken before the option name is checked, so --foo x reports that it needs a
        // whole number rather than that the option is unknown.
        if (i + 1 >= args.size())
            return a.toStdString() + " needs a value";
        const auto value = PositiveValue(args[++i]);
        if (!value)
            return a.toStdString() + " needs a whole number of 1 or more";
        // E.g. a.wav --peaks 3 --start 100 gives Path a.wav, Peaks 3, Start 100 and no Block.
        if (a == u"--peaks")
            o.Peaks = *value;
        else if (a == u"--block")
            o.Block = *value;
        else if (a == u"--start")
            o.Start = *value;
        else
            return "unknown option " + a.toStdString();
    }
    if (o.Path.isEmpty())
        return std::string("a sound file expected");
    return o;
}

// Extensions are compared upper-cased, so .wav and .WAV both read; a .LYD must read and hold at
// least one sample.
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

expr::VerbOutput RunSpectrumVerb(core::AppState& state, FourierTransform& transform,
                                 const QStringList& args) {
    const auto parsed = ParseOptions(args);
    if (const auto* problem = std::get_if<std::string>(&parsed))
        return SpectrumUsage(*problem);
    const Options& o = std::get<Options>(parsed);
    // The extension is checked here, so a wrong one is a usage error with exit 2 instead of a read
    // failure with exit 1.
    const QString ext = QFileInfo(o.Path).suffix().toUpper();
    if (ext != u"WAV" && ext != u"LYD")
        return SpectrumUsage("a .wav or .LYD file expected");
    if (!ReadSoundFile(state, o.Path))
        return Failed("cannot read " + o.Path.toStdString());

    platform::ClearUpperVectorState();
    const auto& s = state.Store;
    // The store keeps sample 1 at element 1, hence the +1 offset; the count is clamped to
    // 0..SoundCapacity - 2.
    const int count = std::clamp(s.SoundCount, 0, core::SoundCapacity - 2);
    const std::span<const std::int16_t> samples(s.SoundSamples.data() + 1,
                                                static_cast<std::size_t>(count));
    const Spectrum spectrum =
        ComputeSpectrum(transform, samples, o.Start,
                        o.Block.value_or(state.SoundView.FourierBlockSize), s.SoundInterval);
    std::string out = "transform: " + core::IntegerText(spectrum.Block.Length).toStdString() +
                      "\nresolution: " + expr::ShortestNumberText(spectrum.BinWidth) + "\n";
    int shown = 0;
    // A peak whose fit fails is skipped and not counted, so fewer than --peaks lines can appear.
    for (int k : PeakBins(spectrum.Amplitudes)) {
        if (shown >= o.Peaks)
            break;
        const FrequencyEstimate e = EstimateFrequency(spectrum.Amplitudes, k, spectrum.BinWidth);
        if (!e.Ok)
            continue;
        // A tone ToneOf cannot name prints as -, which keeps four fields on each peak line.
        const Tone tone = ToneOf(e.Frequency);
        out += "peak: " + expr::ShortestNumberText(e.Frequency) + " " +
               expr::ShortestNumberText(e.Amplitude) + " " +
               (tone.Ok ? tone.Name.trimmed().toStdString() : std::string("-")) + "\n";
        ++shown;
    }
    return {0, out, std::string()};
}

}  // namespace velora::sound
