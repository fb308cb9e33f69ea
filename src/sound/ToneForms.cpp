/*
 * Moves the amplitude and sweep dialog values between the program state and editable text. The
 * Load functions format the current values with the configured decimal separator. The Apply
 * functions parse and check every field first, write to AppState and ToneState only when all pass,
 * and otherwise return the first refused field. ReadSweep is shared by the live count and total
 * texts and by ApplySweepForm, so all three apply the same limits.
 */
#include "sound/ToneForms.h"

#include <cmath>
#include <optional>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/NumberText.h"
#include "files/DataFileText.h"
#include "sound/MeasurementTones.h"

namespace velora::sound {

namespace {

std::optional<double> Number(QString text) {
    // Both comma and point are accepted as the decimal separator, whatever the configured one is.
    text.replace(u',', u'.');
    return files::ParseNumber(text);
}

QString Decimal(const core::AppState& state, double v, int decimals) {
    return core::FixedText(v, decimals, state.Config.DecimalSeparator);
}

struct SweepValues {
    int Start, Stop, Step;
    double StepTime;
};

// refused may be null, as it is for the live texts; when it is set, it receives the first field
// that failed.
std::optional<SweepValues> ReadSweep(const SweepForm& f, SweepField* refused) {
    const auto start = core::ParseInteger(f.Start);
    const auto stop = core::ParseInteger(f.Stop);
    const auto step = core::ParseInteger(f.Step);
    const auto time = Number(f.StepTime);
    auto refuse = [refused](SweepField field) {
        if (refused)
            *refused = field;
        return std::nullopt;
    };
    // Start and stop must lie in 10..20000 and the step in 1..100.
    if (!start || *start < 10 || *start > 20000)
        return refuse(SweepField::Start);
    if (!stop || *stop < 10 || *stop > 20000)
        return refuse(SweepField::Stop);
    if (!step || *step < 1 || *step > 100)
        return refuse(SweepField::Step);
    // The sweep must hold at least one step: start 100, stop 150 and step 60 give 90 < 100, which
    // is refused and blamed on the start field.
    if (*stop - *step < *start)
        return refuse(SweepField::Start);
    // The 1e-9 margins let text such as 0.05 or 4 pass despite binary rounding.
    if (!time || *time < 0.05 - 1e-9 || *time > 4.0 + 1e-9)
        return refuse(SweepField::StepTime);
    return SweepValues{static_cast<int>(*start), static_cast<int>(*stop), static_cast<int>(*step),
                       *time};
}

}  // namespace

AmplitudeForm LoadAmplitudeForm(const core::AppState& state, const ToneState& tones) {
    AmplitudeForm f;
    // The interval is shown at no less than 0.1 and the count at no more than 4396, matching what
    // Apply stores.
    f.Interval = Decimal(state, std::max(state.Run.Interval, AmplitudeSmallestInterval), 2);
    f.Count = core::IntegerText(std::min(state.Store.MaxPoints, ToneCountLimit));
    f.Frequency = core::IntegerText(tones.ToneFrequency);
    f.XStart = Decimal(state, tones.XStartCm, 2);
    f.XStep = Decimal(state, tones.XStepCm, 2);
    f.ToneOn = tones.ToneOn;
    f.XInCm = tones.XInCm;
    // The checkbox asks for a manual run, so it is the opposite of Continuous.
    f.ReturnEach = !state.Run.Continuous;
    f.Autoscale = state.Run.AutoscaleOnStart;
    return f;
}

AmplitudeField ApplyAmplitudeForm(core::AppState& state, ToneState& tones,
                                  const AmplitudeForm& form) {
    const auto interval = Number(form.Interval);
    // Accepted intervals are 0.1..86400.
    if (!interval || *interval < AmplitudeSmallestInterval - 1e-9 || *interval > 86400)
        return AmplitudeField::Interval;
    const auto count = core::ParseInteger(form.Count);
    // Counts above 4396 are not refused; they are clamped when stored.
    if (!count || *count < 1)
        return AmplitudeField::Count;
    // Frequency and the x scale are parsed only when their options are on. Otherwise the stored
    // values are kept, so bad text in a switched-off field is never refused.
    std::optional<long long> frequency = tones.ToneFrequency;
    if (form.ToneOn) {
        frequency = core::ParseInteger(form.Frequency);
        if (!frequency || *frequency < 10 || *frequency > 20000)
            return AmplitudeField::Frequency;
    }
    std::optional<double> xStart = tones.XStartCm;
    std::optional<double> xStep = tones.XStepCm;
    if (form.XInCm) {
        xStart = Number(form.XStart);
        if (!xStart)
            return AmplitudeField::XStart;
        xStep = Number(form.XStep);
        if (!xStep)
            return AmplitudeField::XStep;
    }
    // Nothing is written before this point, so a refused field leaves both states unchanged.
    state.Run.Interval = *interval;
    state.Store.MaxPoints = static_cast<std::int32_t>(std::min<long long>(*count, ToneCountLimit));
    tones.ToneOn = form.ToneOn;
    // The stored frequency is rounded down to a multiple of 10, so 445 becomes 440.
    tones.ToneFrequency = static_cast<std::int32_t>(*frequency / 10 * 10);
    tones.XInCm = form.XInCm;
    tones.XStartCm = *xStart;
    tones.XStepCm = *xStep;
    state.Run.Continuous = !form.ReturnEach;
    state.Run.AutoscaleOnStart = form.Autoscale;
    state.TableData.DateTimeColumns = form.DateTime;
    return AmplitudeField::None;
}

SweepForm LoadSweepForm(const core::AppState& state, const ToneState& tones) {
    SweepForm f;
    f.Start = core::IntegerText(tones.SweepStart);
    f.Stop = core::IntegerText(tones.SweepStop);
    f.Step = core::IntegerText(tones.SweepStep);
    f.StepTime = Decimal(state, tones.SweepStepTime, 2);
    f.Measure = tones.SweepMeasure;
    return f;
}

QString SweepCountText(const SweepForm& form) {
    const auto v = ReadSweep(form, nullptr);
    // Gives "--" whenever any sweep field would be refused.
    return v ? core::IntegerText(SweepCount(v->Start, v->Stop, v->Step)) : QStringLiteral("--");
}

QString SweepTotalText(const core::AppState& state, const SweepForm& form) {
    const auto v = ReadSweep(form, nullptr);
    // The total time is the step count times the step time, shown with two decimals.
    return v ? Decimal(state, SweepCount(v->Start, v->Stop, v->Step) * v->StepTime, 2)
             : QStringLiteral("--");
}

SweepField ApplySweepForm(core::AppState& state, ToneState& tones, const SweepForm& form) {
    SweepField refused = SweepField::None;
    const auto v = ReadSweep(form, &refused);
    if (!v)
        return refused;
    // The count is checked only after every field passes, and exceeding it leaves ToneState
    // unchanged.
    if (SweepCount(v->Start, v->Stop, v->Step) > ToneCountLimit) {
        core::MessageDialog(state, QStringLiteral("For stort antal målinger"), core::KindWarning,
                            core::BtnOK);
        return SweepField::Count;
    }
    // The casts are lossless because ReadSweep has bounded every value to 20000 or less.
    tones.SweepStart = static_cast<std::uint16_t>(v->Start);
    tones.SweepStop = static_cast<std::uint16_t>(v->Stop);
    tones.SweepStep = static_cast<std::uint16_t>(v->Step);
    tones.SweepStepTime = v->StepTime;
    tones.SweepMeasure = form.Measure;
    return SweepField::None;
}

}  // namespace velora::sound
