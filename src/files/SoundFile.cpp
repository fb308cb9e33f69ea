#include "files/SoundFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "files/DataFileLines.h"
#include "files/DataFileState.h"
#include "files/DataFileText.h"
#include "files/FileHeader.h"
#include "files/TextFile.h"

namespace velora::files {

namespace {

constexpr int kSoundFourierLimit = 4096;

constexpr int kShownSamples = 1024;
// Longer than any recording: beyond it the times of the samples would leave the double range.
constexpr double kMaxInterval = 1e6;

// An integer sample; a number is cut to an integer, anything else is 0. A value outside the
// 16-bit range is set to its nearer end and counted (keeping its low 16 bits turned 32768 into
// -32768: a full swing became its opposite).
std::int16_t SampleValue(QStringView text, int& clamped) {
    std::optional<long long> v = ParseIntegerField(text);
    if (!v) {
        const auto d = ParseNumber(text);
        if (d && std::isfinite(*d))
            v = static_cast<long long>(std::clamp(*d, -1e18, 1e18));
    }
    if (!v)
        return 0;
    if (*v < -32768 || *v > 32767)
        ++clamped;
    return static_cast<std::int16_t>(std::clamp<long long>(*v, -32768, 32767));
}

}  // namespace

LoadedSound ParseSoundFile(QByteArrayView bytes, QChar separator) {
    LoadedSound s;
    DataFileLines lines(bytes);
    const std::vector<QString> head = lines.Head(4);
    s.Error = ParseHeader(head, separator, s.Header);
    if (!s.Error.isEmpty())
        return s;
    if (head.size() < 4) {
        s.Error = IncompleteFileText();
        return s;
    }
    const auto interval = ParseNumber(head[3]);
    if (!interval || !(*interval > 0.0) || *interval > kMaxInterval) {
        s.Error = QStringLiteral("fejl i fil: ugyldigt tidsinterval");
        return s;
    }
    s.Interval = *interval;
    MemoCollector memo{s.Memo};
    QByteArrayView raw;
    while (lines.NextNonEmpty(raw)) {
        if (raw[0] == '"') {
            // The default lines are plain ASCII, so the bytes tell them before any decoding.
            const QByteArrayView rest = raw.sliced(1);
            if (IsDefaultModelLine(rest))
                continue;
            if (memo.Full())
                ++memo.Cut;
            else
                memo.Add(lines.Decode(rest));
            continue;
        }
        if (static_cast<int>(s.Samples.size()) >= SoundSampleLimit) {
            ++s.SamplesCut;
            continue;
        }
        s.Samples.push_back(SampleValue(lines.Decode(raw), s.SamplesClamped));
    }
    s.MemoCut = memo.Cut;
    if (s.Samples.empty()) {
        s.Error = QStringLiteral("fejl i fil: ingen lyddata");
        return s;
    }
    s.Ok = true;
    return s;
}

QString ClampReport(int clamped) {
    if (clamped <= 0)
        return QString();
    return core::IntegerText(clamped) +
           QStringLiteral(" lydværdier uden for -32768..32767 er sat til grænsen");
}

void CommitSound(core::AppState& state, DataFileState& files, const LoadedSound& sound) {
    if (!sound.Ok)
        return;
    BeginCommit(state, files, sound.Header);
    auto& store = state.Store;
    const int count = static_cast<int>(sound.Samples.size());
    store.SoundSamples.Fill(0);
    for (int j = 1; j <= count; ++j) {
        store.SoundSamples[j] = sound.Samples[static_cast<std::size_t>(j - 1)];
    }
    store.SoundCount = count;
    store.SoundInterval = sound.Interval;
    state.Graphics.Styles.MarkerType[1] = 5;
    state.Graphics.Styles.UpdateShown(1);
    state.Graphics.AxisType = core::AxisCross;
    store.XName = QStringLiteral("t/s");
    store.YName = QStringLiteral("y/");
    store.SavedYName = QStringLiteral("y/");
    store.DataKind = 0;
    const int n = std::min(count, kShownSamples);
    for (int j = 1; j <= n; ++j) {
        store.XData[j] = j * sound.Interval;
        store.YData[1][j] = store.SoundSamples[j];
    }
    store.PointCount = static_cast<std::uint32_t>(n);
    // The graph holds samples now: the next spectrum is scaled for itself, not drawn on the
    // time axes.
    store.SpectrumShown = 0;
    store.RangeFirst = 1;
    // The graph holds the first n samples; a range past them would reach points that are not
    // there.
    store.RangeLast = static_cast<std::uint32_t>(n);
    state.Analysis.DifferentiationPossible = true;
    store.SoundBlockStart = 1;
    store.SoundBlockSize = n;
    // A spectrum of the file takes as many samples as one transform can, up to 4096.
    state.SoundView.FourierBlockSize = std::min(count, kSoundFourierLimit);
    for (const QString& line : sound.Memo)
        state.Memo().Append(line);
    EndCommit(state);
}

QByteArray SoundFileBytes(const core::AppState& state, const DataFileState& files, QChar s) {
    LineWriter w;
    w.Bytes() = HeaderBytes(state, files, s);
    w.Add(ExponentText(state.Store.SoundInterval));
    const int count = std::clamp(state.Store.SoundCount, 0, SoundSampleLimit);
    QByteArray& out = w.Bytes();
    out.reserve(out.size() + count * 8);
    for (int j = 1; j <= count; ++j) {
        char buf[8];
        const auto r = std::to_chars(buf, buf + sizeof buf, int{state.Store.SoundSamples[j]});
        out.append(buf, r.ptr - buf);
        out.append("\r\n", 2);
    }
    AddMemoAndModelLines(w, state);
    return w.Bytes();
}

}  // namespace velora::files
