/*
 * Runs the measure verb as a simulated timed run. It parses the words, installs a manual clock,
 * applies a timed run in simulation mode, ticks the cycle until it stops or a tick limit is
 * reached, restores the previous clock and saves. ApplyTimedRun and SaveRun are also called by the
 * log verb for real instruments. The manual clock moves only when RunTicks advances it, so the run
 * costs loop time rather than wall time.
 */
#include "files/MeasureVerb.h"

#include <QFileInfo>
#include <optional>
#include <variant>

#include "acquisition/RunParameters.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/ManualClock.h"
#include "core/MeasurementCycle.h"
#include "core/RunTexts.h"
#include "expr/ModelText.h"
#include "files/DataFileState.h"
#include "files/DataFileText.h"
#include "files/DataFilesOf.h"
#include "files/SaveCommands.h"
#include "files/TaskFiles.h"
#include "graph/Scaling.h"

namespace velora::files {

namespace {

constexpr char kMeasureUsage[] =
    "usage: velora-cli measure --simulate --interval S --count N -o OUT.DAT\n";
// Each simulated tick advances the manual clock by 50 ms.
constexpr std::int64_t kTickMs = 50;
// The run is simulated tick by tick: a day of measuring is the most the verb takes on.
constexpr double kLongestRunSeconds = 86400.0;

// Every usage error exits with code 2, giving the problem line and then the usage line.
expr::VerbOutput MeasureUsage(const std::string& problem) {
    return {2, std::string(), "velora-cli measure: " + problem + "\n" + kMeasureUsage};
}

// A seconds value with "." or "," as the decimal point.
std::optional<double> ParseSeconds(QString text) {
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return ParseNumber(text);
}

struct MeasureRequest {
    double Interval = 0.0;
    long long Count = 0;
    QString Output;
};

// Reads the words after "measure" into a request; a usage error otherwise.
std::variant<MeasureRequest, expr::VerbOutput> ParseRequest(const QStringList& args) {
    bool simulate = false;
    std::optional<double> interval;
    std::optional<long long> count;
    QString output;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& word = args[i];
        if (word == QStringLiteral("--simulate")) {
            simulate = true;
            continue;
        }
        if (word != QStringLiteral("--interval") && word != QStringLiteral("--count") &&
            word != QStringLiteral("-o")) {
            return MeasureUsage("unexpected '" + word.toStdString() + "'");
        }
        if (i + 1 >= args.size())
            return MeasureUsage(word.toStdString() + " needs a value");
        const QString& value = args[++i];
        if (word == QStringLiteral("--interval")) {
            interval = ParseSeconds(value);
            if (!interval || !core::UsableInterval(*interval)) {
                return MeasureUsage("--interval needs a number of seconds above 0");
            }
        } else if (word == QStringLiteral("--count")) {
            count = core::ParseInteger(value);
            // The count must lie in 1..core::ReportedPointLimit.
            if (!count || *count < 1 || *count > core::ReportedPointLimit) {
                return MeasureUsage("--count needs a whole number from 1 to 4396");
            }
        } else {
            output = value;
        }
    }
    // After the loop the checks run in this order: simulate, then interval and count, then output,
    // then a .DAT suffix in any case, then the one-day cap.
    if (!simulate)
        return MeasureUsage("only --simulate is supported");
    if (!interval || !count)
        return MeasureUsage("--interval and --count are needed");
    if (output.isEmpty())
        return MeasureUsage("no output given (-o OUT.DAT)");
    if (QFileInfo(output).suffix().compare(QStringLiteral("DAT"), Qt::CaseInsensitive) != 0) {
        return MeasureUsage("the output must end in .DAT");
    }
    // Example: interval 20 s with count 4396 is 87920 s, above the 86400 s cap, so it is refused.
    if (*interval * static_cast<double>(*count) > kLongestRunSeconds) {
        return MeasureUsage("interval times count must stay within a day");
    }
    return MeasureRequest{*interval, *count, output};
}

// Runs the prepared run tick by tick on the manual clock; true when it took points.
bool RunTicks(core::AppState& state, core::MeasurementCycle& cycle, core::ManualClock& clock,
              long long count) {
    if (!cycle.PrepareRun(state))
        return false;
    cycle.StartRun(state);
    // Every point needs at most its interval and the tick that serves its reply.
    const std::int64_t ticksPerPoint = state.Run.IntervalTicks + 2;
    const std::int64_t limit = (count + 1) * ticksPerPoint;
    for (std::int64_t t = 0; t < limit && state.Run.TimerEnabled; ++t) {
        cycle.Tick(state);
        clock.AdvanceMs(kTickMs);
    }
    // A run still timed after the limit is stopped here, so it always ends stopped before the
    // save.
    if (state.Run.TimerEnabled)
        cycle.StopRun(state);
    return state.Store.PointCount > 0;
}

}  // namespace

// Sets simulation on or off, timed mode and continuous timed reading. It fills the loaded run
// parameter form with the interval and count, turns off return-each, continuous saving and
// triggering, applies the form at now, and returns its Ok().
bool ApplyTimedRun(core::AppState& state, double interval, long long count, const QDateTime& now,
                   bool simulate) {
    state.Shell.SimulationOn = simulate ? 1 : 0;
    state.Shell.RunMode = core::RunModeTimed;
    state.Run.Continuous = true;
    state.Run.AcquisitionKind = core::AcquireTimedReading;
    acquisition::RunParameterForm form = acquisition::LoadRunParameterForm(state, {}, QTime(0, 0));
    form.Time = expr::ExactNumberText(interval);
    form.MaxCount = core::IntegerText(count);
    form.ReturnEach = false;
    form.SaveContinuously = false;
    form.TriggerKind = 0;
    return acquisition::ApplyRunParameters(state, form, {}, now).Ok();
}

expr::VerbOutput RunMeasureVerb(core::AppState& state, core::MeasurementCycle& cycle,
                                const QStringList& args) {
    const auto parsed = ParseRequest(args);
    if (const auto* usage = std::get_if<expr::VerbOutput>(&parsed))
        return *usage;
    const MeasureRequest& request = std::get<MeasureRequest>(parsed);

    // The manual clock lives in this frame, so the previous clock is reinstalled on both exit
    // paths before returning.
    core::ManualClock clock;
    core::IClock& previousClock = state.Clock();
    state.InstallClock(clock);
    if (!ApplyTimedRun(state, request.Interval, request.Count, clock.WallTime(), true)) {
        state.InstallClock(previousClock);
        return MeasureUsage("--interval needs at least 0.05 seconds");
    }
    const bool measured = RunTicks(state, cycle, clock, request.Count);
    state.InstallClock(previousClock);
    return SaveRun(state, measured, request.Output, "measure");
}

// With no points it returns exit code 1 and writes nothing. Otherwise it autoscales all, saves to
// output, remembers the file name, and reports the point count and path with exit code 0.
expr::VerbOutput SaveRun(core::AppState& state, bool measured, const QString& output,
                         const char* verb) {
    const std::string name = std::string("velora-cli ") + verb;
    if (!measured)
        return {1, std::string(), name + ": kørslen gav ingen målinger\n"};
    // The file's frame fits the data, as after "&Autoscale" in the window.
    graph::AutoscaleAll(state);
    TaskFiles files;
    if (!SaveData(state, files, output))
        return {1, std::string(), name + ": cannot write '" + output.toStdString() + "'\n"};
    // The data file name is recorded only after the save has succeeded.
    DataFilesOf(state).DataFileName = output;
    return {0,
            "points: " + core::IntegerText(state.Store.PointCount).toStdString() +
                "\nfile: " + output.toStdString() + "\n",
            std::string()};
}

}  // namespace velora::files
