#include "expr/FitRun.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "expr/FitSearch.h"
#include "expr/ModelFunction.h"
#include "expr/ModelText.h"
#include "expr/PreciseFit.h"

namespace velora::expr {

namespace {

// "a1: 2.5" and its line end, appended piece by piece (GCC 12 warns wrongly, -Wrestrict, on a
// literal added to a temporary string).
void AppendNamedValue(std::string& out, char letter, std::size_t index, double value) {
    out += letter;
    out += core::IntegerText(static_cast<long long>(index)).toStdString();
    out += ": ";
    out += ShortestNumberText(value);
    out += '\n';
}

// There are always four lines, a1 to a4, whether or not each parameter took part.
std::string ParameterLines(const std::array<double, 4>& values) {
    std::string out;
    for (std::size_t k = 0; k < values.size(); ++k)
        AppendNamedValue(out, 'a', k + 1, values[k]);
    return out;
}

std::string StatusText(const PreciseFitResult& r) {
    switch (r.Status) {
        case PreciseStatus::Converged:
            return "converged";
        case PreciseStatus::IterationLimit:
            return "iteration limit";
        case PreciseStatus::NotDetermined: {
            std::string text = "not determined";
            // Lists each undetermined parameter; e.g. flags set for a2 and a4 give "not determined
            // a2 a4".
            for (std::size_t k = 0; k < r.Undetermined.size(); ++k) {
                if (r.Undetermined[k])
                    text += " a" + core::IntegerText(static_cast<long long>(k + 1)).toStdString();
            }
            return text;
        }
        case PreciseStatus::Refused:
            break;
    }
    return "refused";
}

// The plain fit's lines, then u1.. of the parameters that took part, df, s, the iterations
// and the status. Only a converged fit exits with 0.
VerbOutput PreciseOutput(const PreciseFitResult& r, const std::string& notice) {
    // A refused fit prints no parameters: its reason goes to stderr after any notice.
    if (r.Status == PreciseStatus::Refused)
        return {1, std::string(), notice + "velora-cli fit: " + r.Message.toStdString() + "\n"};
    std::string out = ParameterLines(r.Values);
    for (std::size_t k = 0; k < r.U.size(); ++k) {
        if (r.TakesPart[k])
            AppendNamedValue(out, 'u', k + 1, r.U[k]);
    }
    out += "E: " + ShortestNumberText(r.E) + "\n";
    out += "df: " + core::IntegerText(r.Df).toStdString() + "\n";
    out += "s: " + ShortestNumberText(r.S) + "\n";
    out += "iterations: " + core::IntegerText(r.Iterations).toStdString() + "\n";
    out += "status: " + StatusText(r) + "\n";
    return {r.Status == PreciseStatus::Converged ? 0 : 1, out, notice};
}

}  // namespace

void PutGraphPoints(core::AppState& state, std::span<const double> x, std::span<const double> y) {
    auto& s = state.Store;
    // Points beyond the shorter span or the reported limit are dropped. The store is 1-based, so
    // point i lands at index i + 1 in both the working and the raw arrays.
    const std::size_t n =
        std::min({x.size(), y.size(), static_cast<std::size_t>(core::ReportedPointLimit)});
    for (std::size_t i = 0; i < n; ++i) {
        const auto at = static_cast<long long>(i + 1);
        s.XData[at] = s.XRaw[at] = x[i];
        s.YData[1][at] = s.YRaw[1][at] = y[i];
    }
    s.PointCount = static_cast<std::uint32_t>(n);
    s.ShownCount = static_cast<std::uint16_t>(n);
    s.RangeFirst = 1;
    s.RangeLast = static_cast<std::uint32_t>(n);
    s.ActiveGraph = 1;
    s.DataKind = DataKindPoints;
    s.MathMode = 0;
    s.ModelSmooth = 0;
    s.ModelGridCount = 0;
}

VerbOutput RunFit(core::AppState& state, const FitRequest& request, const GraphLoader& load) {
    QString error;
    if (!load(state, request.File, error)) {
        return {1, std::string(), "velora-cli fit: " + error.toStdString() + "\n"};
    }
    if (state.Store.PointCount == 0) {
        return {1, std::string(), "velora-cli fit: Der er ingen målinger\n"};
    }
    // Rows the file had beyond the store's cap are not fitted: say so, as the window does.
    std::string notice;
    if (!state.Store.StatusText.isEmpty())
        notice = "velora-cli fit: " + state.Store.StatusText.toStdString() + "\n";
    auto& m = state.Model;
    m.ModelFormula = request.Model;
    std::array<bool, 4> takesPart{};
    // A parameter that is not given starts at 0 and does not take part. Its step, unless given, is
    // a tenth of its value: a value of 5 gets 0.5, and a value of 0 gets a step of 0.
    for (int k = 1; k <= core::ModelParameterCount; ++k) {
        const auto j = static_cast<std::size_t>(k - 1);
        m.ModelParams[k].Value = request.Values[j].value_or(0.0);
        m.ModelParams[k].Text = ExactNumberText(m.ModelParams[k].Value);
        // The formula lines carry the values too, since evaluating f(t) reads the parameters from
        // those lines.
        state.Formulas.Line[k].Text = m.ModelParams[k].Text;
        state.Formulas.Line[k].Value = m.ModelParams[k].Value;
        m.ModelSteps[k] = request.Steps[j].value_or(m.ModelParams[k].Value / 10.0);
        takesPart[j] = request.Values[j].has_value();
    }
    state.Store.RangeFirst = 1;
    state.Store.RangeLast = state.Store.PointCount;

    // The model is computed at the start values before any search. A failure prints the failing
    // index, its t and the message on stdout with exit 1.
    const ModelFailure f = ComputeModelValues(state);
    if (f.Failed) {
        const std::string out = "error: " + core::IntegerText(f.Index).toStdString() + " " +
                                ShortestNumberText(f.T) + " " + f.Message.toStdString() + "\n";
        return {1, out, notice};
    }
    if (request.Precise)
        return PreciseOutput(FitStatePrecisely(state, takesPart), notice);
    FitReport report{true, ErrorSum(state)};
    // Each press starts from the parameters the last press kept, and the loop stops at the first
    // press that fails. With 0 presses, E is the error of the start values.
    for (long long p = 0; p < request.Presses && report.Ok; ++p)
        report = RunAutoSearch(state, takesPart);
    if (!report.Ok) {
        return {1, std::string(),
                notice + "velora-cli fit: f(t) cannot be computed at the final values\n"};
    }
    if (!std::isfinite(report.E)) {
        return {1, std::string(),
                notice + "velora-cli fit: fejlsummen E kan ikke udregnes: tallene er for store\n"};
    }
    std::array<double, 4> values{};
    for (int k = 1; k <= core::ModelParameterCount; ++k)
        values[static_cast<std::size_t>(k - 1)] = m.ModelParams[k].Value;
    return {0, ParameterLines(values) + "E: " + ShortestNumberText(report.E) + "\n", notice};
}

}  // namespace velora::expr
