#pragma once
// The counting-parameter dialog without its widgets: what it shows when it opens, how its OK
// reads and checks the fields and sets up the run, and its Cancel. The half-life and the
// Poisson simulation share it; the graph style tells them apart.

#include <QString>
#include <span>

#include "simulations/CountingState.h"

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::simulations {

struct CountingPeriod {
    const char16_t* Text;
    int Seconds;
    int SumPeriods;  // 0, or the periods of 60 s the point adds up
};

// The period list of the simulated ratemeter; the first entry is preselected.
std::span<const CountingPeriod> CountingPeriods();

inline constexpr int HalfLifeCountLimit = 4396;
inline constexpr int PoissonCountLimit = 30000;
inline constexpr int BackgroundLimit = 1000;
inline constexpr int PoissonDefaultCount = 10000;

// What the dialog shows.
struct CountingView {
    QString Caption;
    int CountLimit = HalfLifeCountLimit;
    QString LimitText;  // "[1..4396]"
    bool BackgroundShown = true;
    bool SpreadEnabled = true;
    QString CountText;
    QString BackgroundText;
    bool ShowSpread = false;
};

// The fields as typed.
struct CountingForm {
    QString Count;
    QString Background;
    int PeriodIndex = 0;
    bool ShowSpread = false;
};

enum class CountingField { None, Count, Background };

// Opening the dialog: the sums cleared, 20000 dice, the Poisson's count and spread set.
CountingView OpenCounting(core::AppState& state, CountingState& counting);

// OK: a field that is not a whole number in its range is named (it gets the focus, and the
// dialog stays open); otherwise the run is set up (with the counter's pauses on the clock) and
// None comes back.
CountingField AcceptCounting(core::AppState& state, CountingState& counting,
                             core::MeasurementCycle& cycle, const CountingForm& form);

// Cancel.
void CancelCounting(core::AppState& state);

// How long the run takes at the counter's pace: a point (the Poisson: a draw, one more than the
// count) per chosen period. Empty while the count is not a whole number in its range.
QString RunLengthText(const core::AppState& state, const QString& count, int periodIndex);

}  // namespace velora::simulations
