// Status texts and interval rules of a measurement run. Numbers are written with std::to_chars,
// so the text does not depend on the locale.

#include "core/RunTexts.h"

#include <algorithm>
#include <cmath>

#include "core/AppState.h"
#include "core/IntegerText.h"

namespace velora::core {

namespace {
constexpr double kLongestInterval = 7.0 * 24.0 * 3600.0;
}

QString PaddedInteger(long long v, int width) {
    QString t = IntegerText(v);
    return t.rightJustified(width, u' ');
}

bool UsableInterval(double seconds) {
    return std::isfinite(seconds) && seconds > 0.0 && seconds <= kLongestInterval;
}

std::int32_t IntervalTicksOf(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0)
        return 1;
    const double ticks = std::round(20.0 * std::min(seconds, kLongestInterval));
    return ticks < 1.0 ? 1 : static_cast<std::int32_t>(ticks);
}

AveragingChoice ChooseAveraging(double interval, double minInterval, bool averages) {
    AveragingChoice c;
    c.Interval = interval;
    c.IntervalTicks = IntervalTicksOf(interval);
    // A smallest interval under half a tick would make the group size a division by zero.
    const bool minUsable = UsableInterval(minInterval) && std::round(20.0 * minInterval) >= 1.0;
    if (!averages || !minUsable || !UsableInterval(interval) || interval < 10.0 * minInterval) {
        return c;
    }
    const std::int32_t minTicks = IntervalTicksOf(minInterval);
    // The group is the whole number of readings nearest to the interval: adding one tick before
    // dividing made a one-tick instrument's points a tick late each (0.55 s for 0.5 s).
    const std::int32_t every = (2 * c.IntervalTicks + minTicks) / (2 * minTicks);
    c.Averaging = true;
    // Three readings make a point, so a group is never smaller than three.
    c.AverageEvery = static_cast<std::uint16_t>(std::clamp<std::int32_t>(every, 3, 65535));
    c.Interval = minInterval;
    c.IntervalTicks = minTicks;
    return c;
}

QString PrepareCountText(const AppState& state) {
    const double iv = state.Run.Interval;
    QString t = QStringLiteral("Antal:") + PaddedInteger(state.Store.MaxPoints, 3) +
                QStringLiteral(" ,tid: ") +
                FixedText(iv, iv < 0.1 ? 2 : 1, state.Config.DecimalSeparator);
    if (state.Shell.RunMode == RunModeContinuous)
        t += QStringLiteral(" og indtil stop!");
    return t;
}

QString RunStatusText(const AppState& state) {
    const auto& run = state.Run;
    const double shown = run.Averaging ? run.AverageEvery * run.Interval : run.Interval;
    int decimals = 2;
    if (shown >= 1.0) {
        decimals = 0;
    } else if (shown >= 0.5) {
        decimals = 1;
    } else if (shown < 0.01) {
        decimals = 3;
    }
    return MeasuringText(state.Store.MaxPoints, shown, decimals, state.Config.DecimalSeparator,
                         state.Shell.RunMode == RunModeContinuous, run.Averaging,
                         run.SaveContinuously);
}

QString MeasuringText(std::int32_t maxPoints, double shown, int decimals, QChar decimal,
                      bool untilStop, bool averaging, bool saving) {
    QString t = QStringLiteral("Måler indtil n = ") + IntegerText(maxPoints);
    if (untilStop)
        t += QStringLiteral(" og indtil stop!");
    if (shown > 0.001) {
        t.insert(6, QStringLiteral(" hvert ") + FixedText(shown, decimals, decimal) +
                        QStringLiteral(" sek, "));
    }
    if (averaging)
        t += QStringLiteral(", data midles");
    if (saving)
        t += QStringLiteral(", data gemmes løbende.");
    return t;
}

QString NoRoomText(std::uint32_t n) {
    return QStringLiteral("Der er ikke plads til flere målinger ") + PaddedInteger(n, 5) +
           QStringLiteral(">") + PaddedInteger(ReportedPointLimit, 5);
}

QString LostLineText(int port) {
    return QStringLiteral("Forbindelsen til apparatet er afbrudt (COM") + IntegerText(port + 1) +
           QLatin1Char(')');
}

}  // namespace velora::core
