/*
 * Declares the simulate verb's arguments and runs it. The positional word picks the half-life or
 * the Poisson simulation, the remaining options fill a simulations::SimulateRequest, and
 * RunSimulation runs it through the given measurement cycle and parts and saves the graph file.
 * Only the shape of the words is checked here; the counting values go on as text.
 */
#include "cli/SimulateVerb.h"

#include "cli/ArgumentParser.h"
#include "cli/RunOptions.h"
#include "simulations/HeadlessSimulation.h"

namespace velora::cli {

const VerbSpec& SimulateSpec() {
    // --period, --count and --background are Text on purpose, so their ranges are judged by the
    // simulation's form with exit code 1 instead of exit code 2.
    static const VerbSpec spec{
        .Name = "simulate",
        .Summary =
            "Runs the half-life or the Poisson simulation with its own seed and saves the "
            "points; the same seed gives the same file.",
        .Positionals = {{.Name = "halflife|poisson",
                         .Help = "the simulation",
                         .Missing = "halflife or poisson is needed"}},
        // The counting values are checked by the simulation's form, which refuses one out of
        // range with exit code 1.
        .Options = {{.Name = "--seed",
                     .Kind = ValueKind::Integer,
                     .ValueName = "N",
                     .Help = "the generator's seed (1)",
                     .Min = 0,
                     .Problem = "--seed needs a whole number from 0"},
                    {.Name = "--period",
                     .Kind = ValueKind::Text,
                     .ValueName = "S",
                     .Help = "the counting period: 1, 10, 20, ..., 120, 300 or 600 seconds"},
                    {.Name = "--count",
                     .Kind = ValueKind::Text,
                     .ValueName = "N",
                     .Help = "the points (1..4396) or the draws (1..30000)"},
                    {.Name = "--background",
                     .Kind = ValueKind::Text,
                     .ValueName = "B",
                     .Help = "halflife: taken from every point, 0..1000"},
                    GraphFileOption()},
    };
    return spec;
}

expr::VerbOutput RunSimulateVerb(core::AppState& state, core::MeasurementCycle& cycle,
                                 simulations::SimulationParts& parts, const QStringList& args) {
    const ParseResult parsed = Parse(SimulateSpec(), args);
    if (!parsed.Args)
        return parsed.Error;
    const ParsedArgs& a = *parsed.Args;
    simulations::SimulateRequest request;
    const QString kind = a.Positional(0);
    // The word is matched exactly, so "Poisson" or "HALFLIFE" is a usage error.
    request.Poisson = kind == QStringLiteral("poisson");
    if (!request.Poisson && kind != QStringLiteral("halflife"))
        return UsageError(SimulateSpec(), "unexpected '" + kind.toStdString() + "'");
    // Background is taken from half-life points only, so giving it with poisson is refused rather
    // than ignored.
    if (request.Poisson && a.Has("--background"))
        return UsageError(SimulateSpec(), "--background belongs to halflife");
    request.Output = a.Text("-o");
    // The default seed is 1. Min 0 keeps the value non-negative, so the cast to an unsigned type
    // keeps it unchanged.
    request.Seed = static_cast<std::uint64_t>(a.Integer("--seed").value_or(1));
    // Period and background are set only when given, so the request's own defaults otherwise stay;
    // count is copied either way.
    if (a.Has("--period"))
        request.Period = a.Text("--period");
    request.Count = a.Text("--count");
    if (a.Has("--background"))
        request.Background = a.Text("--background");
    return simulations::RunSimulation(state, cycle, parts, request);
}

}  // namespace velora::cli
