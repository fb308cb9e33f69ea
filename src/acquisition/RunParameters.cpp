/*
 * Moves the single-instrument run parameters between AppState and the dialog's RunParameterForm.
 * LoadRunParameterForm first corrects the stored interval and point limit, then writes the run's
 * numbers as texts with the configured decimal separator; RunParameterLayoutFor picks the labels,
 * the options shown and the opening page. While the dialog is open, ChooseSensor and
 * ChooseTriggerKind adjust the form, and the page checks read its numbers. ApplyRunParameters
 * repeats those checks and writes the parameters only once they pass. The continuous run mode
 * turns off the threshold, trigger, date and saving options both when the form is loaded and when
 * it is applied.
 */
#include "acquisition/RunParameters.h"

#include <algorithm>
#include <cmath>

#include "acquisition/FunctionChoice.h"
#include "core/AppState.h"
#include "core/Codes.h"
#include "core/IntegerText.h"
#include "core/RunTexts.h"
#include "core/StoreLimits.h"
#include "expr/ModelText.h"
#include "graph/LabelFormat.h"
#include "instruments/InstrumentTable.h"
#include "table/CellText.h"

namespace velora::acquisition {

namespace {

constexpr double kTickSeconds = 0.05;

// Decimals that show the smallest interval: 0.05 gets 2, 0.5 gets 1, 2 gets 0.
int IntervalDecimals(double minInterval) {
    if (minInterval < 0.1)
        return 2;
    if (minInterval < 1.0)
        return 1;
    return 0;
}

// Text that is not an integer gives nullopt, so OK refuses the field; an integer beyond 32 bits is
// clamped to INT32_MIN or INT32_MAX rather than refused.
std::optional<std::int32_t> ReadCount(const QString& text) {
    const std::optional<long long> v = core::ParseInteger(text.trimmed());
    if (!v)
        return std::nullopt;
    return static_cast<std::int32_t>(std::clamp<long long>(*v, INT32_MIN, INT32_MAX));
}

}  // namespace

double EffectiveMinInterval(const core::AppState& state) {
    const double m = state.Serial.Apparatus.minInterval;
    // The timer ticks every 50 ms; nothing is read faster than that.
    return core::UsableInterval(m) ? std::max(m, kTickSeconds) : kTickSeconds;
}

QString IntervalFieldText(double seconds, double minInterval, QChar decimal) {
    return graph::FixedText(seconds, IntervalDecimals(minInterval), decimal);
}

RunParameterForm LoadRunParameterForm(core::AppState& state, const std::vector<Sensor>& sensors,
                                      const QTime& now) {
    auto& run = state.Run;
    auto& store = state.Store;
    const QChar decimal = state.Config.DecimalSeparator;
    const double minInterval = EffectiveMinInterval(state);
    // A stored interval of 0.01 with a smallest interval of 0.05 opens as 0.05, and an unusable
    // one also opens at the smallest interval.
    if (!core::UsableInterval(run.Interval) || run.Interval < minInterval) {
        run.Interval = minInterval;
    }
    store.MaxPoints = std::clamp<std::int32_t>(store.MaxPoints, 1, core::ReportedPointLimit);

    RunParameterForm f;
    // While averaging, the run reads faster than the step the user asked for.
    const double shown = run.Averaging ? run.RequestedStep : run.Interval;
    // The max keeps the field from showing a requested step below the smallest interval.
    f.Time = IntervalFieldText(std::max(shown, minInterval), minInterval, decimal);
    f.Threshold = graph::FixedText(run.ChangeThreshold, 4, decimal);
    f.MaxCount = core::IntegerText(store.MaxPoints);
    f.ReturnEach = !run.Continuous;
    f.Autoscale = run.AutoscaleOnStart;
    f.DateTime = state.TableData.DateTimeColumns;
    f.SaveContinuously = run.SaveContinuously;
    f.Restart = run.RestartFlag;
    // A time run's x axis is time: a graph without an x name of its own gets the default.
    const bool noXName = store.XName.isEmpty() || store.XName == QStringLiteral("x/");
    f.XName = noXName ? state.Config.DefaultXName : store.XName;
    f.XFactor = graph::FixedText(run.XFactor, 3, decimal);
    f.YName = store.YName;
    f.YFactor = table::ClipboardNumberText(run.YFactor, decimal);
    f.YOffset = table::ClipboardNumberText(run.YOffset, decimal);
    f.SensorIndex = 0;
    if (run.SensorChosen && run.SensorIndex >= 1 &&
        run.SensorIndex <= static_cast<int>(sensors.size())) {
        // The chosen sensor is applied again, so its calibration is what the fields show.
        ChooseSensor(f, sensors, run.SensorIndex, run.InstrumentYName, decimal);
    }
    f.TriggerLevel = graph::FixedText(run.TriggerLevel, 2, decimal);
    f.TriggerKind = std::clamp<int>(run.TriggerKind, 0, TriggerModeCount - 1);
    // Seconds are kept and milliseconds dropped, so the default start is the current whole second.
    f.StartTime = QTime(now.hour(), now.minute(), now.second());
    // The continuous run mode offers none of these options, so they open unticked and with the
    // trigger off, whatever the run held.
    if (state.Shell.RunMode == core::RunModeContinuous) {
        f.ReturnEach = false;
        f.SaveContinuously = false;
        f.DateTime = false;
        f.TriggerKind = 0;
    }
    // Returning after each point and saving continuously exclude each other; returning wins.
    if (f.ReturnEach)
        f.SaveContinuously = false;
    return f;
}

RunParameterLayout RunParameterLayoutFor(const core::AppState& state) {
    RunParameterLayout l;
    const bool rolling = state.Shell.RunMode == core::RunModeContinuous;
    l.ThresholdShown = !rolling;
    l.RestartShown = rolling;
    l.SaveContinuouslyShown = !rolling;
    l.MaxCountLimit = core::ReportedPointLimit;
    l.MaxLabel = QStringLiteral("Max antal målinger: [1..") +
                 core::IntegerText(core::ReportedPointLimit) + QStringLiteral("]");
    const double minInterval = EffectiveMinInterval(state);
    l.MinTimeLabel = QStringLiteral("mindste tid ") +
                     IntervalFieldText(minInterval, minInterval, state.Config.DecimalSeparator);
    if (state.Run.SensorChosen)
        l.FirstPage = ParameterPage::Probes;
    // This is assigned after the probe choice, so outside the rolling mode an active trigger takes
    // the first page over a chosen sensor.
    if (state.Run.TriggerKind != core::TriggerOff && !rolling)
        l.FirstPage = ParameterPage::Trigger;
    return l;
}

void ChooseSensor(RunParameterForm& form, const std::vector<Sensor>& sensors, int index,
                  const QString& instrumentYName, QChar decimal) {
    if (index < 1 || index > static_cast<int>(sensors.size())) {
        form.SensorIndex = 0;
        form.YName = instrumentYName;
        form.YFactor = graph::FixedText(1.0, 1, decimal);
        form.YOffset = graph::FixedText(0.0, 1, decimal);
        return;
    }
    const Sensor& s = sensors[static_cast<std::size_t>(index - 1)];
    form.SensorIndex = index;
    form.YName = s.YName;
    form.YFactor = table::ClipboardNumberText(s.Factor, decimal);
    form.YOffset = table::ClipboardNumberText(s.Offset, decimal);
}

void ChooseTriggerKind(RunParameterForm& form, int kind) {
    form.TriggerKind = std::clamp(kind, 0, TriggerModeCount - 1);
    // Choosing OFF leaves the return tick as it was.
    if (form.TriggerKind != core::TriggerOff)
        form.ReturnEach = false;
}

ParameterCheck CheckProbePage(const RunParameterForm& form) {
    // Checks run in page order, and the first unreadable field is the one returned, with its page
    // for the dialog to show.
    if (!expr::ReadNumber(form.XFactor))
        return {ParameterField::XFactor, ParameterPage::Probes};
    if (!expr::ReadNumber(form.YFactor))
        return {ParameterField::YFactor, ParameterPage::Probes};
    if (!expr::ReadNumber(form.YOffset))
        return {ParameterField::YOffset, ParameterPage::Probes};
    return {};
}

ParameterCheck CheckTriggerPage(const RunParameterForm& form) {
    // The level only has to read when a trigger is chosen.
    if (form.TriggerKind != core::TriggerOff && !expr::ReadNumber(form.TriggerLevel)) {
        return {ParameterField::TriggerLevel, ParameterPage::Trigger};
    }
    return {};
}

ParameterCheck ApplyRunParameters(core::AppState& state, const RunParameterForm& form,
                                  const std::vector<Sensor>& sensors, const QDateTime& now) {
    auto& run = state.Run;
    auto& store = state.Store;
    store.OperationFailed = 0;
    const double minInterval = EffectiveMinInterval(state);
    const bool rolling = state.Shell.RunMode == core::RunModeContinuous;

    // Every field is checked before anything changes, so a refused OK leaves the run as it was.
    std::optional<double> interval = expr::ReadNumber(form.Time);
    // With returning after each point, a time that is too short is raised instead of refused: 0.01
    // with a smallest interval of 0.05 becomes 0.05, while without that tick 0.01 is refused.
    if (interval && form.ReturnEach && *interval < minInterval)
        interval = minInterval;
    if (!interval || !core::UsableInterval(*interval) || *interval < minInterval) {
        return {ParameterField::Time, ParameterPage::Measure};
    }
    // The rolling mode hides the threshold field, so the threshold stays 0 there.
    std::optional<double> threshold = 0.0;
    // For some instruments the field is a wavelength or a dose, not a change threshold.
    const ThresholdMeaning meaning = ThresholdMeaningOf(state.Shell.ApparatusNumber);
    const bool ownField = meaning != ThresholdMeaning::Change;
    if (!rolling) {
        threshold = expr::ReadNumber(form.Threshold);
        if (!threshold || !ThresholdInRange(meaning, *threshold))
            return {ParameterField::Threshold, ParameterPage::Measure};
    }
    const std::optional<std::int32_t> maxCount = ReadCount(form.MaxCount);
    if (!maxCount || *maxCount < 1)
        return {ParameterField::MaxCount, ParameterPage::Measure};
    if (const ParameterCheck c = CheckProbePage(form); !c.Ok())
        return c;
    // A bad trigger level is ignored in the rolling mode, where no trigger is applied.
    if (const ParameterCheck c = CheckTriggerPage(form); !c.Ok() && !rolling)
        return c;

    // A field read as a wavelength or dose is checked against its own range but never stored as a
    // change threshold.
    run.ChangeThreshold = ownField ? 0.0 : *threshold;
    store.MaxPoints = *maxCount;
    // These reads already succeeded in CheckProbePage, so each optional holds a value.
    run.XFactor = *expr::ReadNumber(form.XFactor);
    run.YFactor = *expr::ReadNumber(form.YFactor);
    run.YOffset = *expr::ReadNumber(form.YOffset);
    const bool sensor =
        form.SensorIndex >= 1 && form.SensorIndex <= static_cast<int>(sensors.size());
    // On the first choice of a sensor, the store's y name is still the instrument's own, so it is
    // remembered so that choosing none later can restore it.
    if (sensor && !run.SensorChosen)
        run.InstrumentYName = store.YName;
    // The y name the form is compared against: the remembered instrument name once a sensor was
    // chosen, and the store's name otherwise.
    const QString ownYName = run.SensorChosen ? run.InstrumentYName : store.YName;
    // A calibration typed by hand counts as a sensor, so the dialog opens on its page again.
    run.SensorChosen = sensor || run.YFactor != 1.0 || run.YOffset != 0.0 || form.YName != ownYName;
    // Example: no sensor was chosen, the store's y name is 'U/V' and the form's is 'T/C', so
    // SensorChosen becomes true and 'U/V' is remembered.
    if (run.SensorChosen && !sensor && form.YName != ownYName)
        run.InstrumentYName = ownYName;
    run.SensorIndex = sensor ? form.SensorIndex : 0;
    // Blank names leave the axes' names as they were.
    if (!form.XName.trimmed().isEmpty())
        store.XName = form.XName;
    if (!form.YName.trimmed().isEmpty())
        store.YName = form.YName;

    run.AcquisitionKind = core::AcquireTimedReading;
    run.RequestedStep = *interval;
    // Averaging follows the instrument's own smallest interval; without one it never averages.
    const core::AveragingChoice a = core::ChooseAveraging(
        *interval, state.Serial.Apparatus.minInterval,
        !instruments::Instrument(state.Shell.ApparatusNumber).Reply.NoAveraging);
    run.Averaging = a.Averaging;
    run.AverageEvery = a.AverageEvery;
    // When averaging, Interval is the faster reading interval, while RequestedStep keeps the step
    // the user typed, which LoadRunParameterForm shows again.
    run.Interval = a.Averaging ? a.Interval : *interval;
    run.IntervalTicks = a.Averaging ? a.IntervalTicks : core::IntervalTicksOf(*interval);
    // The averaging sums start empty for the new run.
    run.AverageCount = 0;
    run.AverageSum = 0.0;
    run.AverageValid = 0;

    // The rolling mode always runs continuously, whatever the return tick says.
    run.Continuous = rolling || !form.ReturnEach;
    run.AutoscaleOnStart = form.Autoscale;
    // "Autoscale" keeps the run's points on the graph: a point outside the frame rescales it, as
    // "Dyn." does (an instrument without a preset frame would otherwise measure off the graph).
    // Unticked, the axes stay as they were. The rolling view lays out its own time axis.
    if (!rolling)
        run.DynamicAutoscale = form.Autoscale;
    state.TableData.DateTimeColumns = !rolling && form.DateTime;
    // Saving continuously needs a continuous run outside the rolling mode; Restart is kept only in
    // the rolling mode.
    run.SaveContinuously = !rolling && run.Continuous && form.SaveContinuously;
    run.RestartFlag = rolling && form.Restart;

    // These are cleared first, so the rolling mode never leaves a trigger waiting.
    run.TriggerKind = 0;
    run.WaitingForTrigger = false;
    if (!rolling) {
        run.TriggerKind = static_cast<std::uint16_t>(std::clamp(form.TriggerKind, 0, 5));
        if (run.TriggerKind != core::TriggerOff)
            run.TriggerLevel = *expr::ReadNumber(form.TriggerLevel);
        // The start time is taken for today, or now when it has already passed.
        QDateTime start(now.date(), form.StartTime.isValid() ? form.StartTime : now.time());
        // Example: with now at 14:00, a start of 09:30 has already passed today and gives 14:00,
        // while a start of 15:00 stays 15:00.
        run.TriggerTime = start < now ? now : start;
        run.WaitingForTrigger = run.TriggerKind != core::TriggerOff;
        run.TriggerReferencePending = run.TriggerKind != core::TriggerOff;
    } else {
        // No threshold applies in the rolling mode, which overrides the value set above.
        run.ChangeThreshold = 0.0;
    }
    return {};
}

QStringList TriggerMemoLines(const core::AppState& state, const QDateTime& now, QChar decimal) {
    const auto& run = state.Run;
    static constexpr const char16_t* kConditions[] = {
        u"", u"indgang <= ", u"indgang >= ", u"indgang falder ", u"indgang stiger ", u"tiden >= "};
    // Kinds outside TriggerBelow..LastTriggerKind give no lines; otherwise the kind indexes
    // kConditions directly.
    if (run.TriggerKind < core::TriggerBelow || run.TriggerKind > core::LastTriggerKind)
        return {};
    QString condition = QStringLiteral("Målingerne starter, når ") +
                        QString::fromUtf16(kConditions[run.TriggerKind]);
    // A clock trigger shows its start time, and the others show the level with two decimals.
    if (run.TriggerKind == core::TriggerClock) {
        condition += run.TriggerTime.time().toString(QStringLiteral("hh:mm:ss"));
    } else {
        condition += graph::FixedText(run.TriggerLevel, 2, decimal);
    }
    return {QStringLiteral("Trigning aktiv:"), condition,
            QStringLiteral("kl: ") + now.time().toString(QStringLiteral("hh:mm:ss"))};
}

}  // namespace velora::acquisition
