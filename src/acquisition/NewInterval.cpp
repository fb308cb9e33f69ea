/*
 * Handles an interval typed during a run. NewIntervalDialogTexts builds the dialog's current value
 * and its lower bound. ApplyNewInterval checks the typed text, chooses averaging for it and stores
 * the result in the run's New* fields with NewIntervalPending set. It leaves the running interval
 * itself untouched.
 */
#include "acquisition/NewInterval.h"

#include <algorithm>

#include "acquisition/RunParameters.h"
#include "core/AppState.h"
#include "core/RunTexts.h"
#include "expr/ModelText.h"
#include "instruments/InstrumentTable.h"
#include "table/CellText.h"

namespace velora::acquisition {

namespace {

// As many decimals as the user typed after the point.
int TypedDecimals(const QString& text) {
    const QString t = text.trimmed();
    // The later of a comma or a point is taken as the decimal point, so "1.250" and "1,250" both
    // give 3 and "12" gives 0. Digits are counted up to the first non-digit, at most 6.
    const qsizetype point = std::max(t.indexOf(QLatin1Char(',')), t.indexOf(QLatin1Char('.')));
    if (point < 0)
        return 0;
    qsizetype n = 0;
    while (point + 1 + n < t.size() && t[point + 1 + n].isDigit())
        ++n;
    return static_cast<int>(std::min<qsizetype>(n, 6));
}

}  // namespace

NewIntervalTexts NewIntervalDialogTexts(const core::AppState& state) {
    const auto& run = state.Run;
    const QChar decimal = state.Config.DecimalSeparator;
    // While averaging, the dialog shows the whole group: AverageEvery 5 times Interval 0.2 gives
    // 1.0.
    const double shown = run.Averaging ? run.AverageEvery * run.Interval : run.Interval;
    const double minInterval = EffectiveMinInterval(state);
    return {table::ClipboardNumberText(shown, decimal),
            QStringLiteral(" [") + IntervalFieldText(minInterval, minInterval, decimal) +
                QStringLiteral("...")};
}

bool ApplyNewInterval(core::AppState& state, const QString& text) {
    auto& run = state.Run;
    const std::optional<double> value = expr::ReadNumber(text);
    if (!value || !core::UsableInterval(*value) || *value < EffectiveMinInterval(state)) {
        return false;
    }
    // Averaging is offered only when the connected instrument's row does not mark it NoAveraging.
    const core::AveragingChoice a = core::ChooseAveraging(
        *value, state.Serial.Apparatus.minInterval,
        !instruments::Instrument(state.Shell.ApparatusNumber).Reply.NoAveraging);
    run.NewInterval = a.Averaging ? a.Interval : *value;
    run.NewIntervalTicks = a.Averaging ? a.IntervalTicks : core::IntervalTicksOf(*value);
    run.NewAveraging = a.Averaging;
    run.NewAverageEvery = a.AverageEvery;
    run.NewIntervalPending = true;
    // RequestedStep keeps the typed value even when averaging splits it into shorter readings.
    run.RequestedStep = *value;

    // The interval as typed; the group's length while averaging.
    const double shown = a.Averaging ? a.AverageEvery * a.Interval : *value;
    state.Status().ShowMessage(
        core::MeasuringText(state.Store.MaxPoints, shown, TypedDecimals(text),
                            state.Config.DecimalSeparator, false, a.Averaging, false));
    return true;
}

}  // namespace velora::acquisition
