/*
 * Runs the command line's regress and analyse verbs. AnalyseLoadedGraph first calls Prepare, which
 * refuses an empty store, switches to a decimal point, resets the analysis state and applies the
 * requested transform; it then hands over to Regress or Analyse. Except for the integral, these
 * pick the points through Select and then call the functions the window's tools use, turning the
 * results into "name: value" lines. The searches share state.Analysis.SearchIndex with those
 * tools, so the loops here set it before each search and stop when it no longer advances. A
 * refusal returns exit code 1, with a stderr line only when its text is not empty.
 */
#include "graph/AnalysisReport.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/StoreOperations.h"
#include "expr/ModelText.h"
#include "graph/AnalysisCommands.h"
#include "graph/RegressionCommands.h"
#include "graph/TransformData.h"

namespace velora::graph {

namespace {

using expr::ShortestNumberText;
using expr::VerbOutput;

constexpr std::uint16_t kTransformCodes[] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 16};

// Each report line is "name: value" and a newline; the overload for doubles writes the shortest
// number text.
std::string Line(const char* name, const std::string& value) {
    return std::string(name) + ": " + value + "\n";
}
std::string Line(const char* name, double v) {
    return Line(name, ShortestNumberText(v));
}

// The graph as the analysis sees it: every point on, transformed; the failure's text (for
// stderr) when there is nothing to analyse.
std::optional<std::string> Prepare(core::AppState& state, const AnalysisRequest& o) {
    if (state.Store.PointCount == 0)
        return std::string("Der er ingen målinger");
    // The command line's numbers are written with a point, whatever the locale.
    state.Config.DecimalSeparator = u'.';
    core::ResetAnalysisState(state);  // every point on, the whole graph plotted, no rectangle
    // The empty string still counts as a refusal: Refusal turns it into exit 1 with nothing more
    // on stderr.
    if (o.Transform != 0 && TransformValues(state, o.Transform, 1).Refused)
        return std::string();  // the message went to stderr already
    return std::nullopt;
}

// The points with X1 <= x <= X2 (all without limits): the interval and the points between that
// lie outside it switched off.
std::optional<PointInterval> Select(core::AppState& state, const AnalysisRequest& o) {
    auto& s = state.Store;
    // A missing limit becomes ±infinity, so every x passes on that side.
    const double lo = o.From.value_or(-HUGE_VAL), hi = o.To.value_or(HUGE_VAL);
    PointInterval r;
    // First and Last are the first and last indices inside the limits. The x values need not be
    // sorted, so points between them can lie outside. Example: x = 1, 5, 2, 3 with limits 1..3
    // give First 1 and Last 4, and point 2 (x = 5) is switched off below.
    for (std::uint32_t i = 1; i <= s.PointCount; ++i) {
        const bool inside = s.XData[i] >= lo && s.XData[i] <= hi;
        if (inside && r.First == 0)
            r.First = i;
        if (inside)
            r.Last = i;
    }
    // No point inside the limits: the callers refuse.
    if (r.First == 0)
        return std::nullopt;
    for (std::uint32_t i = r.First; i <= r.Last; ++i) {
        if (!(s.XData[i] >= lo && s.XData[i] <= hi))
            s.PointOn[i] = 0;
    }
    return r;
}

VerbOutput Refusal(const char* verb, const std::string& text) {
    if (text.empty())
        return {1, std::string(), std::string()};
    return {1, std::string(), std::string("velora-cli ") + verb + ": " + text + "\n"};
}

VerbOutput Regress(core::AppState& state, const AnalysisRequest& o) {
    const auto r = Select(state, o);
    if (!r)
        return Refusal("regress", "Lineær regression ikke mulig");
    // The --through-origin flag picks the regression through the origin instead of the free line.
    const int type = o.ThroughOrigin ? core::RegressionThroughOrigin : core::RegressionLine;
    const RegressionOutcome out = ComputeRegression(state, r->First, r->Last, type);
    if (out.Fit.Status == LineFitStatus::TooFewPoints)
        return Refusal("regress", "Lineær regression ikke mulig, da der er for få data");
    // The fit failed for another reason than too few points; the message names the cause for the
    // chosen model.
    if (!out.Fit.Fitted()) {
        return Refusal("regress", o.ThroughOrigin ? "Lineær regression ikke mulig: alle x er 0"
                                                  : "Lineær regression ikke mulig: alle x er ens");
    }
    const LineFit& f = out.Fit;
    std::string text = Line("n", core::IntegerText(f.N).toStdString()) +
                       Line("first", core::IntegerText(r->First).toStdString()) +
                       Line("last", core::IntegerText(r->Last).toStdString()) + Line("slope", f.A) +
                       Line("intercept", f.B) + Line("slope-sd", f.SlopeSd);
    // A line through the origin has no free intercept, so it has no intercept-sd.
    if (!o.ThroughOrigin)
        text += Line("intercept-sd", f.InterceptSd);
    text += Line("residual-sd", f.ResidualSd) + Line("r2", f.R2);
    if (out.Text.Produced)
        text += Line("formula", out.Text.Formula.toStdString());
    // "a=.., b=.., T=..": one line each.
    for (const QString& part :
         out.Text.Interpretation.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        // Each part such as "a=1.2" is split at its first '=': the name before it, the value after
        // it.
        const qsizetype eq = part.indexOf(u'=');
        text += Line(part.left(eq).toStdString().c_str(), part.mid(eq + 1).toStdString());
    }
    return {0, text, std::string()};
}

VerbOutput Analyse(core::AppState& state, const AnalysisRequest& o) {
    auto& s = state.Store;
    auto& a = state.Analysis;
    if (o.What == AnalysisTask::Integral) {
        // Missing limits default to the x of the first and last point. The integral reads
        // IntegralFrom, IntegralTo and IntegralMethod and does not go through Select, so it
        // switches no points off.
        a.IntegralFrom = o.From.value_or(s.XData[1]);
        a.IntegralTo = o.To.value_or(s.XData[s.PointCount]);
        a.IntegralMethod = o.Simpson ? core::IntegralSimpsonData : core::IntegralTrapezoid;
        const IntegralResult r = RunIntegral(state);
        if (!r.Computed)
            return Refusal("analyse", "Der er ingen data eller markeringen er tom");
        return {0,
                Line("integral", r.Value) + Line("from", r.From) + Line("to", r.To) +
                    Line("first", core::IntegerText(r.First).toStdString()) +
                    Line("last", core::IntegerText(r.Last).toStdString()),
                std::string()};
    }
    const auto r = Select(state, o);
    if (!r)
        return Refusal("analyse", "Der er ingen data eller markeringen er tom");
    // The plotted range is narrowed to the selection before the mean and the searches run.
    state.Graphics.PlotFirst = static_cast<std::uint16_t>(r->First);
    state.Graphics.PlotLast = static_cast<std::uint16_t>(r->Last);
    std::string text;
    if (o.What == AnalysisTask::Mean) {
        const auto mu = MeanValue(state);
        if (!mu)
            return Refusal("analyse", "Beregning af middelværdi er ikke mulig");
        return {0, Line("mean", *mu), std::string()};
    }
    if (o.What == AnalysisTask::Extrema) {
        for (const ExtremumKind kind : {ExtremumKind::Maximum, ExtremumKind::Minimum}) {
            // One before First, so that each kind's search starts at the start of the selection.
            a.SearchIndex = r->First - 1;
            while (a.SearchIndex + 1 < r->Last) {
                const std::uint32_t before = a.SearchIndex;
                const auto e = NextExtremum(state, kind);
                // The loop stops when nothing is found or the search did not move past the
                // previous index, which would otherwise repeat forever; only real extrema are
                // printed.
                if (!e || e->Index <= before)
                    break;
                if (e->Real) {
                    text += (kind == ExtremumKind::Maximum ? "max: " : "min: ") +
                            ShortestNumberText(e->X) + " " + ShortestNumberText(e->Value) + "\n";
                }
            }
        }
        return {0, text, std::string()};
    }
    a.SearchIndex = r->First - 1;
    int zeros = 0;
    while (a.SearchIndex + 1 < r->Last) {
        const std::uint32_t before = a.SearchIndex;
        const auto z = NextZero(state);
        if (z) {
            text += Line("zero", *z);
            ++zeros;
        }
        // A zero is printed before this check, so the last zero found is still reported when the
        // search then stops.
        if (!z || a.SearchIndex <= before)
            break;
    }
    // The mean gap is reported only with at least two zeros; it is read from MeanZeroGap, which
    // the zero search leaves behind.
    if (zeros >= 2)
        text += Line("mean-gap", a.MeanZeroGap);
    return {0, text, std::string()};
}

}  // namespace

bool IsTransformCode(long long code) {
    return std::find(std::begin(kTransformCodes), std::end(kTransformCodes), code) !=
           std::end(kTransformCodes);
}

VerbOutput AnalyseLoadedGraph(core::AppState& state, const AnalysisRequest& request,
                              const char* verb) {
    // Prepare returns text only for a refusal; nullopt means the analysis goes on.
    if (const auto problem = Prepare(state, request))
        return Refusal(verb, *problem);
    return request.What == AnalysisTask::Regress ? Regress(state, request)
                                                 : Analyse(state, request);
}

}  // namespace velora::graph
