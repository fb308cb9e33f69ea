/*
 * Runs one half-life or Poisson simulation without a window and reports it for the command line.
 * RunSimulation swaps in a manual clock and a seeded random source. It then takes the simulation
 * through the same begin, dialog-open and dialog-OK steps the window uses, and ticks the
 * measurement cycle 50 ms at a time until the run stops or a tick limit is reached. The store is
 * saved as a graph file, and a successful save also reports the histogram's draws, mean and
 * spread, or the estimated half-life.
 */
#include "simulations/HeadlessSimulation.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/ManualClock.h"
#include "core/MeasurementCycle.h"
#include "files/TimedRun.h"
#include "simulations/CountingForm.h"
#include "simulations/PoissonOverlay.h"
#include "simulations/SimulationRuns.h"
#include "simulations/SimulationWiring.h"

namespace velora::simulations {

namespace {

// Each loop step moves the manual clock by this many milliseconds before the cycle's tick.
constexpr std::int64_t kTickMs = 50;

// Exit code 1 with an empty Out and the prefixed message in the third field; no usage text
// follows.
expr::VerbOutput BadInput(const std::string& problem) {
    return {1, std::string(), "velora-cli simulate: " + problem + "\n"};
}

// std::to_chars without a format writes the shortest text that reads back as the same double, so
// 0.1 gives "0.1"; any conversion error gives "nan".
std::string Shortest(double v) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

// The index of a counting period of so many seconds; -1 for none.
int PeriodIndexOf(const QString& seconds) {
    const auto n = core::ParseInteger(seconds);
    const auto periods = CountingPeriods();
    // An unparsable text leaves n empty, so the loop never runs and -1 comes back; a number that
    // matches no period's Seconds also gives -1.
    for (std::size_t k = 0; n && k < periods.size(); ++k) {
        if (periods[k].Seconds == *n)
            return static_cast<int>(k);
    }
    return -1;
}

}  // namespace

std::optional<double> EstimatedHalfLife(std::span<const double> counts, double period) {
    double before = 0.0;
    double after = 0.0;
    for (std::size_t k = 0; k + 1 < counts.size(); ++k) {
        if (counts[k] > 0 && counts[k + 1] > 0) {
            before += counts[k];
            after += counts[k + 1];
        }
    }
    // after >= before means a ratio of at least 1, where −ln would be zero or negative; the
    // negated tests also turn NaN sums away.
    if (!(before > 0) || !(after > 0) || after >= before)
        return std::nullopt;
    return std::log(2.0) / -std::log(after / before) * period;
}

expr::VerbOutput RunSimulation(core::AppState& state, core::MeasurementCycle& cycle,
                               SimulationParts& parts, const SimulateRequest& request) {
    // Without a period the first counting period (index 0) is used, the one the dialog preselects.
    const int periodIndex = request.Period ? PeriodIndexOf(*request.Period) : 0;
    if (periodIndex < 0)
        return BadInput("--period must be one of 1, 10, 20, ..., 120, 300, 600 seconds");

    core::ManualClock clock;
    core::SeededRandom random(request.Seed);
    core::IClock& previousClock = state.Clock();
    core::IRandom& previousRandom = state.Random();
    state.InstallClock(clock);
    state.InstallRandom(random);
    // The destructor puts the previous clock and random source back on every return, the early
    // input errors included; it is declared after clock and random, so it runs before those locals
    // are destroyed.
    struct Restore {
        core::AppState& State;
        core::IClock& Clock;
        core::IRandom& Random;
        ~Restore() {
            State.InstallClock(Clock);
            State.InstallRandom(Random);
        }
    } restore{state, previousClock, previousRandom};

    // The window's order: the begin step sets style and counter function, OpenCounting clears the
    // sums and gives the defaults, and AcceptCounting checks the fields and prepares the run.
    if (request.Poisson)
        BeginPoisson(state, parts.Counting);
    else
        BeginHalfLife(state, parts.Counting);
    const CountingView view = OpenCounting(state, parts.Counting);
    CountingForm form;
    // An empty count takes the count the opened dialog would show.
    form.Count = request.Count.isEmpty() ? view.CountText : request.Count;
    form.Background = request.Background;
    form.PeriodIndex = periodIndex;
    switch (AcceptCounting(state, parts.Counting, cycle, form)) {
        case CountingField::Count:
            return BadInput("--count must be a whole number from 1 to " +
                            core::IntegerText(view.CountLimit).toStdString());
        case CountingField::Background:
            return BadInput("--background must be a whole number from 0 to 1000");
        case CountingField::None:
            break;
    }
    if (request.Poisson)
        SetUpHistogram(state, parts.Counting);
    // Read before StartRun, from the run that AcceptCounting set up, for the half-life estimate
    // below.
    const double period = state.Run.Interval;
    const std::int32_t count = state.Store.MaxPoints;
    cycle.StartRun(state);
    // Every point needs its period and, for a sum, a tick for each further period.
    const std::int64_t ticksPerPoint = state.Run.IntervalTicks + 12;
    // Two spare points bound the loop. For example, 100 points with IntervalTicks 20 give (100 +
    // 2) × (20 + 12) = 3264 ticks; the loop ends sooner once the cycle turns the timer off.
    const std::int64_t limit = (static_cast<std::int64_t>(count) + 2) * ticksPerPoint;
    for (std::int64_t t = 0; t < limit && state.Run.TimerEnabled; ++t) {
        clock.AdvanceMs(kTickMs);
        cycle.Tick(state);
    }
    // A run still going at the limit is stopped here, before the results are read and saved.
    if (state.Run.TimerEnabled)
        cycle.StopRun(state);

    std::string extra;
    if (request.Poisson) {
        const CountStatistics s = HistogramStatistics(state, 1, state.Store.PointCount);
        extra = "draws: " + Shortest(s.Total) + "\nmean: " + Shortest(s.Mean) +
                "\nspread: " + Shortest(s.Spread) + "\n";
    } else {
        std::vector<double> ys;
        for (std::uint32_t i = 1; i <= state.Store.PointCount; ++i)
            ys.push_back(state.Store.YData[1][i]);
        const auto halfLife = EstimatedHalfLife(ys, period);
        extra = "halflife: " + (halfLife ? Shortest(*halfLife) : std::string("none")) + "\n";
    }
    expr::VerbOutput out =
        files::SaveRun(state, state.Store.PointCount > 0, request.Output, "simulate");
    // extra is appended only on exit code 0, so a failed save reports only its own error.
    if (out.ExitCode == 0)
        out.Out += extra;
    return out;
}

}  // namespace velora::simulations
