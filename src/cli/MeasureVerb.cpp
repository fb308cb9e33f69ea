/*
 * Runs the measure verb. After parsing --simulate, --interval, --count and the graph file, it
 * refuses runs whose total time exceeds files::kLongestSimulatedRunSeconds. The rest goes to
 * files::MeasureSimulation through the given cycle, and an exit 2 reported from there is wrapped
 * with MeasureSpec's usage.
 */
#include "cli/MeasureVerb.h"

#include "cli/ArgumentParser.h"
#include "cli/RunOptions.h"
#include "core/StoreLimits.h"
#include "files/TimedRun.h"

namespace velora::cli {

const VerbSpec& MeasureSpec() {
    static const VerbSpec spec{
        .Name = "measure",
        .Summary =
            "Measures with the simulation as a timed run and saves the points as a graph "
            "file.",
        .Options = {{.Name = "--simulate",
                     .Help = "measure the simulation (the only source the verb measures)",
                     .Required = true,
                     .Missing = "only --simulate is supported"},
                    IntervalOption("--interval and --count are needed"),
                    {.Name = "--count",
                     .Kind = ValueKind::Integer,
                     .ValueName = "N",
                     .Help = "the number of points",
                     .Min = 1,
                     .Max = core::ReportedPointLimit,
                     .Required = true,
                     .Missing = "--interval and --count are needed"},
                    GraphFileOption()},
    };
    return spec;
}

expr::VerbOutput RunMeasureVerb(core::AppState& state, core::MeasurementCycle& cycle,
                                const QStringList& args) {
    const ParseResult parsed = Parse(MeasureSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    const ParsedArgs& a = *parsed.Args;
    const QString output = a.Text("-o");
    const double interval = *a.Number("--interval");
    const long long count = *a.Integer("--count");
    // The product is formed in double, so a large count cannot overflow it; an interval of 0.5
    // with 4000 points gives 2000 seconds.
    if (interval * static_cast<double>(count) > files::kLongestSimulatedRunSeconds)
        return UsageError(MeasureSpec(), "interval times count must stay within a day");
    expr::VerbOutput r = files::MeasureSimulation(state, cycle, interval, count, output);
    // Other exit codes pass through unchanged.
    if (r.ExitCode == 2)
        return UsageError(MeasureSpec(), r.Err);
    return r;
}

}  // namespace velora::cli
