#include "sound/SoundForms.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/AppState.h"
#include "core/Codes.h"
#include "core/IntegerText.h"
#include "core/NumberText.h"
#include "sound/SoundView.h"

namespace velora::sound {

namespace {

constexpr int kScanFrom = 5000;         // samples above which a whole recording can be scanned
constexpr int kDefaultFourierItem = 4;  // 1024

std::optional<long long> LeadingInteger(const QString& text) {
    return core::ParseInteger(QStringView(text).trimmed());
}

// The number of the text, or of its first four characters when it has a "(" (the rate items).
bool RateTextReads(const QString& text) {
    QString number = text.contains(u'(') ? text.left(4) : text.trimmed();
    number.replace(u',', u'.');
    const QByteArray bytes = number.toLatin1();
    double v = 0;
    const auto r = std::from_chars(bytes.data(), bytes.data() + bytes.size(), v);
    return r.ec == std::errc() && r.ptr == bytes.data() + bytes.size() && !bytes.isEmpty();
}

}  // namespace

QStringList SampleCountItems() {
    return {QStringLiteral(" 128"),  QStringLiteral(" 256"),  QStringLiteral(" 512"),
            QStringLiteral("1024"),  QStringLiteral("2048"),  QStringLiteral("4096"),
            QStringLiteral("10000"), QStringLiteral("30000"), QStringLiteral("50000"),
            QStringLiteral("100000")};
}

QStringList RateItems() {
    return {QStringLiteral("22.7 us (44,1 kHz)"), QStringLiteral("45.3 us (22,05 kHz)"),
            QStringLiteral("90.7 us (11.025 kHz)")};
}

QStringList TestSignalItems() {
    return {QStringLiteral("Ingen lyd"),    QStringLiteral("440 Hz"),
            QStringLiteral("512 Hz"),       QStringLiteral("Hvid lyd"),
            QStringLiteral("1000 Hz puls"), QStringLiteral("2048 Hz klik")};
}

SoundParameterForm OpenSoundParameters(core::AppState& state) {
    const auto& v = state.SoundView;
    SoundParameterForm f;
    const QStringList counts = SampleCountItems();
    f.CountItem = std::clamp<int>(v.SampleCountIndex, 0, static_cast<int>(counts.size()) - 1);
    f.CountText = counts[f.CountItem];
    const QStringList rates = RateItems();
    f.RateItem = std::clamp<int>(v.RateIndex, 0, static_cast<int>(rates.size()) - 1);
    f.RateText = rates[f.RateItem];
    f.SignalItem = std::clamp<int>(v.TestSignal, 0, static_cast<int>(TestSignalItems().size()) - 1);
    f.Autoscale = state.Run.AutoscaleOnStart;
    state.Run.TriggerKind = 0;
    f.ContinuousSamples = v.SoundRunState != core::SoundIdle;
    f.ContinuousSpectrum = v.SoundRunState != core::SoundIdle && v.FourierView == 1;
    return f;
}

void TickContinuous(SoundParameterForm& form, bool spectrum, bool ticked) {
    (spectrum ? form.ContinuousSpectrum : form.ContinuousSamples) = ticked;
    if (!ticked)
        return;
    (spectrum ? form.ContinuousSamples : form.ContinuousSpectrum) = false;
    form.SignalItem = 0;
}

void ChooseSignal(SoundParameterForm& form, int item) {
    form.SignalItem = item;
    form.ContinuousSamples = false;
    form.ContinuousSpectrum = false;
}

SoundParameterField ApplySoundParameters(core::AppState& state, const SoundParameterForm& form) {
    const auto count = LeadingInteger(form.CountText);
    if (!count || *count < 1 || *count > core::SoundCapacity)
        return SoundParameterField::Count;
    if (!RateTextReads(form.RateText))
        return SoundParameterField::Rate;
    auto& v = state.SoundView;
    state.Store.MaxPoints = static_cast<std::int32_t>(*count);
    v.SampleCountIndex = static_cast<std::uint16_t>(std::max(form.CountItem, 0));
    v.RateIndex = static_cast<std::uint16_t>(std::clamp(form.RateItem, 0, 2));
    state.Run.AutoscaleOnStart = form.Autoscale;
    const bool continuous = form.ContinuousSamples || form.ContinuousSpectrum;
    v.SoundRunState = continuous ? core::SoundContinuous : core::SoundIdle;
    if (continuous)
        state.Run.TriggerKind = 0;
    v.FourierView = form.ContinuousSpectrum ? 1 : 0;
    v.TestSignal = static_cast<std::uint16_t>(continuous ? 0 : std::max(form.SignalItem, 0));
    return SoundParameterField::None;
}

QStringList FourierSizeItems() {
    return {QStringLiteral("  64"), QStringLiteral(" 128"), QStringLiteral(" 256"),
            QStringLiteral(" 512"), QStringLiteral("1024"), QStringLiteral("2048"),
            QStringLiteral("4096"), QStringLiteral("8192")};
}

BlockForm OpenBlockForm(core::AppState& state, bool spectrum) {
    auto& s = state.Store;
    s.MaxPoints = s.SoundCount;
    BlockForm f;
    f.Spectrum = spectrum;
    f.Title = spectrum ? QStringLiteral("Beregn fourier...") : QStringLiteral("Vis lyddata...");
    f.CountText = QStringLiteral("Antal målinger = ") + core::IntegerText(s.SoundCount);
    if (s.SoundInterval > 0.0) {
        f.RateText = QStringLiteral("f = ") + PaddedFixed(state, 0.001 / s.SoundInterval, 1, 3) +
                     QStringLiteral(" kHz");
        f.DurationText = QStringLiteral("t = ") +
                         PaddedFixed(state, s.SoundCount * s.SoundInterval, 1, 3) +
                         QStringLiteral(" sek.");
    }
    f.StartText = core::IntegerText(s.SoundBlockStart);
    f.StartHint = QStringLiteral(" [1 ;") + core::IntegerText(s.SoundCount) + u']';
    f.SizeText = core::IntegerText(std::min(s.SoundBlockSize, SoundBlockLimit));
    const QStringList sizes = FourierSizeItems();
    f.FourierItem = kDefaultFourierItem;
    for (int i = 0; i < sizes.size(); ++i) {
        if (LeadingInteger(sizes[i]) == state.SoundView.FourierBlockSize)
            f.FourierItem = i;
    }
    f.ScanShown = spectrum && s.SoundCount > kScanFrom;
    return f;
}

BlockField ApplyBlockForm(core::AppState& state, const BlockForm& form) {
    auto& s = state.Store;
    const auto start = LeadingInteger(form.StartText);
    if (!start || *start < 1 || *start > s.SoundCount)
        return BlockField::Start;
    if (form.Spectrum) {
        const QStringList sizes = FourierSizeItems();
        const int item = std::clamp(form.FourierItem, 0, static_cast<int>(sizes.size()) - 1);
        state.SoundView.FourierBlockSize = static_cast<std::int32_t>(*LeadingInteger(sizes[item]));
        if (form.ScanShown && form.Scan)
            state.SoundView.ModifierState = core::ModifierAlt;
    } else {
        const auto size = LeadingInteger(form.SizeText);
        if (!size || *size < 1 || *size > std::min(SoundBlockLimit, s.SoundCount))
            return BlockField::Size;
        s.SoundBlockSize = static_cast<std::int32_t>(*size);
    }
    s.SoundBlockStart = static_cast<std::int32_t>(*start);
    return BlockField::None;
}

}  // namespace velora::sound
