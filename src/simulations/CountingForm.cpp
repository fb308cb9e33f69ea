// Counts and backgrounds are range-checked: a negative background would wrap in its 16-bit
// field, and a count beyond the Poisson's limit would end the run on the full-store path
// without the histogram's end.

#include "simulations/CountingForm.h"

#include <array>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MeasurementCycle.h"

namespace velora::simulations {

namespace {

constexpr std::array kPeriods = {
    CountingPeriod{u"  1 sekund", 1, 0},     CountingPeriod{u" 10 sekunder", 10, 0},
    CountingPeriod{u" 20 sekunder", 20, 0},  CountingPeriod{u" 30 sekunder", 30, 0},
    CountingPeriod{u" 40 sekunder", 40, 0},  CountingPeriod{u" 50 sekunder", 50, 0},
    CountingPeriod{u" 60 sekunder", 60, 0},  CountingPeriod{u" 70 sekunder", 70, 0},
    CountingPeriod{u" 80 sekunder", 80, 0},  CountingPeriod{u" 90 sekunder", 90, 0},
    CountingPeriod{u"100 sekunder", 100, 0}, CountingPeriod{u"110 sekunder", 110, 0},
    CountingPeriod{u"120 sekunder", 120, 0}, CountingPeriod{u" 5 minutter", 300, 5},
    CountingPeriod{u"10 minutter", 600, 10},
};

// The counter's set-up: commands with 0.3 s between them, about 2 s in all. In simulation
// nothing is sent, but the pauses stay, so the dialog behaves as with a real counter.
constexpr int kSetupPauses = 7;
constexpr std::int64_t kSetupPauseMs = 300;

constexpr core::AxisFrame kSimulatedCountingFrame{-15, 100, 0, 10, -1000, 15000, 0, 2000};
constexpr core::AxisFrame kRealCountingFrame{-15, 100, 0, 10, -20, 400, 0, 50};

bool IsPoisson(const core::AppState& state) {
    return state.Store.GraphStyle == core::GraphStyleCounting;
}

std::optional<int> WholeIn(const QString& text, int low, int high) {
    const auto v = core::ParseInteger(text);
    if (!v || *v < low || *v > high)
        return std::nullopt;
    return static_cast<int>(*v);
}

}  // namespace

std::span<const CountingPeriod> CountingPeriods() {
    return kPeriods;
}

CountingView OpenCounting(core::AppState& state, CountingState& counting) {
    auto& c = counting;
    auto& store = state.Store;
    c.SumMode = false;
    c.SumTotal = 0;
    c.SumCount = 0;
    c.SumPeriods = 0;
    c.DiceLeft = DiceAtStart;
    CountingView v;
    const bool poisson = IsPoisson(state);
    v.Caption = poisson ? QStringLiteral("Måleparametre for Poisson")
                        : QStringLiteral("Måleparametre for halveringstid");
    v.BackgroundShown = !poisson;
    v.CountLimit = poisson ? PoissonCountLimit : HalfLifeCountLimit;
    if (poisson)
        store.MaxPoints = PoissonDefaultCount;
    v.LimitText = QStringLiteral("[1..") + core::IntegerText(v.CountLimit) + u']';
    v.SpreadEnabled = store.GraphStyle == core::GraphStylePoints;
    if (!v.SpreadEnabled)
        store.ShowSpread = 0;
    v.ShowSpread = store.ShowSpread != 0;
    v.CountText = core::IntegerText(store.MaxPoints);
    v.BackgroundText = core::IntegerText(c.Background);
    return v;
}

CountingField AcceptCounting(core::AppState& state, CountingState& counting,
                             core::MeasurementCycle& cycle, const CountingForm& form) {
    auto& store = state.Store;
    auto& c = counting;
    const bool poisson = IsPoisson(state);
    const auto count = WholeIn(form.Count, 1, poisson ? PoissonCountLimit : HalfLifeCountLimit);
    if (!count)
        return CountingField::Count;
    store.MaxPoints = *count;
    const auto background = WholeIn(form.Background, 0, BackgroundLimit);
    if (!background)
        return CountingField::Background;
    c.Background = static_cast<std::uint16_t>(*background);

    const auto periods = CountingPeriods();
    const CountingPeriod& period = periods[static_cast<std::size_t>(
        std::clamp<int>(form.PeriodIndex, 0, static_cast<int>(periods.size()) - 1))];
    c.SumMode = period.SumPeriods > 0;
    c.SumPeriods = static_cast<std::uint16_t>(period.SumPeriods);
    store.YName = QStringLiteral("N/Counts");
    state.Graphics.StartFrame = state.Graphics.Frame;
    state.Run.AcquisitionKind = AcquireCounterPeriod;
    for (int i = 0; i < kSetupPauses; ++i)
        state.Clock().BusyWaitMs(kSetupPauseMs);
    state.Run.Busy = false;
    // The counting frame is the run's own: no frame of an earlier parameter dialog comes back.
    state.Run.FrameAtDialog.reset();
    state.Run.Interval = period.Seconds;
    state.Graphics.Frame = state.Shell.SimulationOn ? kSimulatedCountingFrame : kRealCountingFrame;
    // The run's preparation keeps a count within the points' store; the Poisson's count is of
    // draws, not points.
    cycle.PrepareRun(state);
    store.MaxPoints = *count;
    state.Run.TimerEnabled = false;
    if (!poisson)
        store.ShowSpread = form.ShowSpread ? 1 : 0;
    // The table shows x with one decimal and the counts whole.
    state.TableData.ColumnDecimals[1] = 1;
    state.TableData.ColumnDecimals[2] = 0;
    return CountingField::None;
}

void CancelCounting(core::AppState& state) {
    state.Store.MaxPoints = HalfLifeCountLimit;
}

QString RunLengthText(const core::AppState& state, const QString& count, int periodIndex) {
    const bool poisson = IsPoisson(state);
    const auto points = WholeIn(count, 1, poisson ? PoissonCountLimit : HalfLifeCountLimit);
    const auto periods = CountingPeriods();
    if (!points || periodIndex < 0 || periodIndex >= static_cast<int>(periods.size()))
        return QString();
    const std::int64_t draws = poisson ? *points + 1 : *points;
    const std::int64_t seconds = draws * periods[static_cast<std::size_t>(periodIndex)].Seconds;
    QString text = QStringLiteral("Varighed: ");
    if (seconds >= 3600)
        text += core::IntegerText(seconds / 3600) + QStringLiteral(" t ");
    if (seconds >= 60)
        text += core::IntegerText(seconds / 60 % 60) + QStringLiteral(" min ");
    return text + core::IntegerText(seconds % 60) + QStringLiteral(" s");
}

}  // namespace velora::simulations
