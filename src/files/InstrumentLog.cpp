/*
 * Runs the log verb for one instrument. It connects the instrument (through its own connect
 * function or by probing a port), applies a timed run, then prepares and starts the cycle.
 * RunStartedCycle ticks it on the real clock, and a callback prints each new point. SaveRun stores
 * what was taken, and ShortRunText adds a note when fewer points arrived than asked. The printed
 * counter captured by the callback ensures each point is printed exactly once.
 */
#include "files/InstrumentLog.h"

#include <algorithm>
#include <optional>

#include "acquisition/ApparatusNumbers.h"
#include "acquisition/InstrumentProbe.h"
#include "acquisition/ReadingDefaults.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MeasurementCycle.h"
#include "core/RunTexts.h"
#include "core/Sinks.h"
#include "expr/ModelText.h"
#include "files/DataFileText.h"
#include "files/TimedRun.h"

namespace velora::files {

namespace {

// Formats point k as "point: k x y", using column 1's y and ExactNumberText for both values.
std::string PointLine(const core::AppState& state, std::uint32_t k) {
    return "point: " + core::IntegerText(k).toStdString() + ' ' +
           expr::ExactNumberText(state.Store.XData[k]).toStdString() + ' ' +
           expr::ExactNumberText(state.Store.YData[1][k]).toStdString() + '\n';
}

// An instrument with its own connection: the memo's lines before the last, and the last as the
// problem.
std::string ConnectOwn(core::AppState& state, const LogRequest& request, std::string& memoLines) {
    // The apparatus number and its reading defaults are set before the connect call.
    state.Shell.ApparatusNumber = static_cast<std::uint16_t>(request.Number);
    acquisition::ApplyReadingDefaults(state, request.Number, QString());
    core::MemoLines memo;
    const bool connected = request.ConnectOwn(state, memo);
    QStringList lines = memo.Lines();
    std::string problem;
    // On failure, the last memo line is taken out as the problem, or a fixed text is used when the
    // memo is empty. The remaining lines go to memoLines either way.
    if (!connected)
        problem = lines.isEmpty() ? std::string("the device could not be connected")
                                  : lines.takeLast().toStdString();
    for (const QString& line : lines)
        memoLines += line.toStdString() + "\n";
    return problem;
}

}  // namespace

RunEnd RunStartedCycle(core::AppState& state, core::MeasurementCycle& cycle, double interval,
                       long long count, const LogSeams& seams,
                       const std::function<void()>& printNew) {
    // An instrument that falls silent must not hold the command for ever.
    const std::int64_t limitMs =
        state.Clock().NowMs() +
        static_cast<std::int64_t>(interval * 2000.0 * static_cast<double>(count + 2)) + 5000;
    RunEnd end = RunEnd::Ended;
    while (state.Run.TimerEnabled) {
        // The stop request is checked before the limit, so a stop asked after the limit has passed
        // still ends as StopAsked.
        const bool asked = seams.StopRequested();
        if (asked || state.Clock().NowMs() > limitMs) {
            end = asked ? RunEnd::StopAsked : RunEnd::TimeLimit;
            cycle.StopRun(state);
            break;
        }
        // Waits until the next tick is due, ticks once, then prints whatever that tick stored.
        state.Clock().BusyWaitMs(core::MsToNextTick(state));
        cycle.Tick(state);
        printNew();
    }
    // The break paths leave the loop after StopRun without printing; this last call prints
    // anything StopRun stored.
    printNew();
    return end;
}

std::string ShortRunText(const core::AppState& state, std::uint32_t stored, long long count,
                         RunEnd end) {
    // A stopped run, or one that stored count points or more, gets no text.
    if (end == RunEnd::StopAsked || stored >= count)
        return {};
    const auto& run = state.Run;
    // The reason is chosen in this order: the lost-line text, then the not-answering text, then a
    // general Danish text.
    const QString why = !run.LostText.isEmpty() ? run.LostText
                        : run.SilenceShown      ? QString::fromUtf8(core::NotAnsweringText)
                                                : QStringLiteral("ikke alle aflæsninger lykkedes");
    return "velora-cli log: kun " + core::IntegerText(stored).toStdString() + " af " +
           core::IntegerText(count).toStdString() + " målinger: " + why.toStdString() + "\n";
}

expr::VerbOutput LogInstrument(core::AppState& state, core::MeasurementCycle& cycle,
                               const LogRequest& request, const LogSeams& seams) {
    // The run reads its instrument over the port; the sound card records in its own window.
    // Without this it would wait out the silent-instrument limit (minutes) for nothing.
    if (request.Number == acquisition::apparatus::SoundCard) {
        return {1, std::string(),
                "velora-cli log: lydkortet (apparat 40) måles ikke med log, men i vinduets "
                "menu »Lydkort«\n"};
    }
    std::string memoLines;
    // Uses the request's own connect function when it has one, else probes the request's port.
    // Either way an empty problem means connected.
    const std::string problem =
        request.ConnectOwn
            ? ConnectOwn(state, request, memoLines)
            : acquisition::ConnectInstrument(state, request.Port, request.Number, memoLines);
    if (!problem.empty())
        return {1, std::string(), memoLines + "velora-cli log: " + problem + "\n"};
    // A failed ApplyTimedRun is reported as too small an interval, with exit code 2.
    if (!ApplyTimedRun(state, request.Interval, request.Count, state.Clock().WallTime(), false))
        return {2, std::string(), "--interval is below the instrument's smallest interval"};
    if (!cycle.PrepareRun(state))
        return {1, std::string(), "velora-cli log: the run could not start\n"};
    cycle.StartRun(state);
    std::uint32_t printed = 0;
    // printed is the number of points already printed. Each call prints points
    // printed+1..PointCount, so no point is printed twice.
    const RunEnd end = RunStartedCycle(state, cycle, request.Interval, request.Count, seams, [&] {
        for (; printed < state.Store.PointCount; ++printed)
            seams.Print(PointLine(state, printed + 1));
    });
    // Every point taken is saved; a run cut short still says so in its exit code.
    expr::VerbOutput out = SaveRun(state, state.Store.PointCount > 0, request.Output, "log");
    // The short-run text is appended to err, and the exit code is raised to at least 1 while a
    // higher code from the save is kept.
    if (const std::string cut = ShortRunText(state, state.Store.PointCount, request.Count, end);
        !cut.empty()) {
        out.Err += cut;
        out.ExitCode = std::max(out.ExitCode, 1);
    }
    return out;
}

}  // namespace velora::files
