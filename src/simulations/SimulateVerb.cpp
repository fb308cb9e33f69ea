/*
 * Parses the simulate verb's words and runs the simulation. ParseRequest turns the words into a
 * request or a ready error output. RunSimulateVerb then installs a manual clock and a seeded
 * random source and goes through the counting dialog's begin, open and OK steps. It ticks the
 * measurement cycle in 50 ms steps until the run stops, and saves the store as a graph file. A
 * successful save also reports the Poisson statistics or the estimated half-life.
 */
#include "simulations/SimulateVerb.h"

#include <QFileInfo>
#include <charconv>
#include <cmath>
#include <optional>
#include <variant>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/ManualClock.h"
#include "core/MeasurementCycle.h"
#include "files/MeasureVerb.h"
#include "simulations/CountingForm.h"
#include "simulations/PoissonOverlay.h"
#include "simulations/SimulationRuns.h"
#include "simulations/SimulationWiring.h"

namespace velora::simulations {

namespace {

// Appended to every exit-2 message.
constexpr char kSimulateUsage[] =
    "usage: velora-cli simulate halflife|poisson [--seed N] [--period S] [--count N] "
    "[--background B] -o OUT.DAT\n";
constexpr std::int64_t kTickMs = 50;

// Exit code 2: the message, then the usage text.
expr::VerbOutput SimulateUsage(const std::string& problem) {
    return {2, std::string(), "velora-cli simulate: " + problem + "\n" + kSimulateUsage};
}

// Exit code 1 without the usage, for values out of range.
expr::VerbOutput BadInput(const std::string& problem) {
    return {1, std::string(), "velora-cli simulate: " + problem + "\n"};
}

// Shortest text that reads back as the same double; "nan" on a conversion error.
std::string Shortest(double v) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

// The parsed words; unlike the window's form, the period is already turned into an index here.
struct SimulateRequest {
    bool Poisson = false;
    std::uint64_t Seed = 1;
    int PeriodIndex = 0;
    QString Count;
    QString Background = QStringLiteral("0");
    QString Output;
};

// The first word must be halflife or poisson, and every later word must be one of five options
// followed by its value. A repeated option overwrites its earlier value.
std::variant<SimulateRequest, expr::VerbOutput> ParseRequest(const QStringList& args) {
    if (args.isEmpty())
        return SimulateUsage("halflife or poisson is needed");
    SimulateRequest r;
    if (args[0] == QStringLiteral("poisson"))
        r.Poisson = true;
    else if (args[0] != QStringLiteral("halflife"))
        return SimulateUsage("unexpected '" + args[0].toStdString() + "'");
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& word = args[i];
        if (word != QStringLiteral("--seed") && word != QStringLiteral("--period") &&
            word != QStringLiteral("--count") && word != QStringLiteral("--background") &&
            word != QStringLiteral("-o")) {
            return SimulateUsage("unexpected '" + word.toStdString() + "'");
        }
        // An option given as the last word has no value.
        if (i + 1 >= args.size())
            return SimulateUsage(word.toStdString() + " needs a value");
        const QString& value = args[++i];
        if (word == QStringLiteral("--seed")) {
            const auto seed = core::ParseInteger(value);
            // Text that is not a whole number, or a negative one, is a usage error; 0 is accepted.
            if (!seed || *seed < 0)
                return SimulateUsage("--seed needs a whole number from 0");
            r.Seed = static_cast<std::uint64_t>(*seed);
        } else if (word == QStringLiteral("--period")) {
            const auto seconds = core::ParseInteger(value);
            const auto periods = CountingPeriods();
            // Stays -1 unless a period's Seconds matches; unparsable seconds skip the loop.
            r.PeriodIndex = -1;
            for (std::size_t k = 0; seconds && k < periods.size(); ++k) {
                if (periods[k].Seconds == *seconds)
                    r.PeriodIndex = static_cast<int>(k);
            }
            // Exit 1 like the other range errors, not a usage error.
            if (r.PeriodIndex < 0)
                return BadInput("--period must be one of 1, 10, 20, ..., 120, 300, 600 seconds");
        } else if (word == QStringLiteral("--count")) {
            // Only stored here; AcceptCounting later checks it against the mode's limit.
            r.Count = value;
        } else if (word == QStringLiteral("--background")) {
            // The mode comes from the first word before this loop, so background is refused for
            // poisson wherever it appears.
            if (r.Poisson)
                return SimulateUsage("--background belongs to halflife");
            r.Background = value;
        } else {
            r.Output = value;
        }
    }
    // An output is required, and its suffix must be DAT in any case, so out.dat passes.
    if (r.Output.isEmpty())
        return SimulateUsage("no output given (-o OUT.DAT)");
    if (QFileInfo(r.Output).suffix().compare(QStringLiteral("DAT"), Qt::CaseInsensitive) != 0)
        return SimulateUsage("the output must end in .DAT");
    return r;
}

}  // namespace

// Pairs with a zero are skipped. Example: counts 80, 0, 40, 20 with period 60 keep only (40, 20),
// so the ratio is 0.5 and the half-life 60.
std::optional<double> EstimatedHalfLife(std::span<const double> counts, double period) {
    double before = 0.0;
    double after = 0.0;
    for (std::size_t k = 0; k + 1 < counts.size(); ++k) {
        if (counts[k] > 0 && counts[k + 1] > 0) {
            before += counts[k];
            after += counts[k + 1];
        }
    }
    if (!(before > 0) || !(after > 0) || after >= before)
        return std::nullopt;
    return std::log(2.0) / -std::log(after / before) * period;
}

expr::VerbOutput RunSimulateVerb(core::AppState& state, core::MeasurementCycle& cycle,
                                 SimulationParts& parts, const QStringList& args) {
    const auto parsed = ParseRequest(args);
    // A parse error returns as it is, before the clock or random source is touched.
    if (const auto* usage = std::get_if<expr::VerbOutput>(&parsed))
        return *usage;
    const SimulateRequest& request = std::get<SimulateRequest>(parsed);

    core::ManualClock clock;
    core::SeededRandom random(request.Seed);
    core::IClock& previousClock = state.Clock();
    core::IRandom& previousRandom = state.Random();
    state.InstallClock(clock);
    state.InstallRandom(random);
    // Restores the previous clock and random source on every return; it is declared after clock
    // and random, so it runs before they are destroyed.
    struct Restore {
        core::AppState& State;
        core::IClock& Clock;
        core::IRandom& Random;
        ~Restore() {
            State.InstallClock(Clock);
            State.InstallRandom(Random);
        }
    } restore{state, previousClock, previousRandom};

    // The window's order: begin step, OpenCounting for sums and defaults, then AcceptCounting to
    // check the fields and prepare the run.
    if (request.Poisson)
        BeginPoisson(state, parts.Counting);
    else
        BeginHalfLife(state, parts.Counting);
    const CountingView view = OpenCounting(state, parts.Counting);
    CountingForm form;
    // An empty count takes the count the opened dialog shows for this mode.
    form.Count = request.Count.isEmpty() ? view.CountText : request.Count;
    form.Background = request.Background;
    form.PeriodIndex = request.PeriodIndex;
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
    // Read before StartRun, from the run AcceptCounting prepared; the half-life estimate needs it.
    const double period = state.Run.Interval;
    const std::int32_t count = state.Store.MaxPoints;
    cycle.StartRun(state);
    // Every point needs its period and, for a sum, a tick for each further period.
    const std::int64_t ticksPerPoint = state.Run.IntervalTicks + 12;
    // For example, 100 points with IntervalTicks 20 give (100 + 2) × (20 + 12) = 3264 ticks at
    // most; the loop stops sooner when the cycle turns the timer off.
    const std::int64_t limit = (static_cast<std::int64_t>(count) + 2) * ticksPerPoint;
    for (std::int64_t t = 0; t < limit && state.Run.TimerEnabled; ++t) {
        clock.AdvanceMs(kTickMs);
        cycle.Tick(state);
    }
    // A run still going at the limit is stopped before the results are read.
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
    // The statistics are added only after a successful save.
    if (out.ExitCode == 0)
        out.Out += extra;
    return out;
}

}  // namespace velora::simulations
