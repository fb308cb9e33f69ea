/*
 * Drives the fit window and its "auto" search over the model parameters a1..a4. Their values live
 * in state.Model and are mirrored into the formula lines that the evaluator reads. Spinning,
 * typing and the search all end in ComputeTrial, which brings the curve to the current values;
 * CloseFit writes the values back as exact texts.
 */
#include "expr/FitSearch.h"

#include <cmath>
#include <limits>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "expr/Evaluator.h"
#include "expr/ModelFunction.h"
#include "expr/ModelText.h"

namespace velora::expr {

std::array<bool, 4> FitParameters(const QString& formula) {
    std::array<bool, 4> on{};
    for (int k = 1; k <= 4; ++k)
        on[static_cast<std::size_t>(k - 1)] = FormulaUsesParameter(formula, k);
    return on;
}

bool OpenFit(core::AppState& state) {
    if (state.Store.PointCount == 0)
        return false;
    auto& m = state.Model;
    for (int k = 1; k <= core::ModelParameterCount; ++k) {
        // A parameter whose value is 0 keeps a step of 0.
        if (m.ModelSteps[k] == 0.0)
            m.ModelSteps[k] = m.ModelParams[k].Value / 10.0;
    }
    state.Status().ShowMessage(QStringLiteral("f(t) = ") + m.ModelFormula);
    return true;
}

void CloseFit(core::AppState& state) {
    auto& m = state.Model;
    for (int k = 1; k <= core::ModelParameterCount; ++k) {
        state.Formulas.Line[k].Value = m.ModelParams[k].Value;
        m.ModelParams[k].Text = ExactNumberText(m.ModelParams[k].Value);
        state.Formulas.Line[k].Text = m.ModelParams[k].Text;
    }
}

QString FitBoxText(const core::AppState& state, double v) {
    return FixedNumberText(v, 4, state.Config.DecimalSeparator);
}

SpinOutcome SpinParameter(core::AppState& state, int k, int direction) {
    auto& m = state.Model;
    double& a = m.ModelParams[k].Value;
    const double d = m.ModelSteps[k];
    // The value moves before the checks, so it stays moved when a check fails. The check is
    // relative to the new value: with a = 10, any step below 0.0001 is too small.
    a += direction < 0 ? -d : d;
    const QString digit = core::IntegerText(k);
    if (std::abs(d) < std::abs(a) / 100000.0) {
        core::MessageDialog(state,
                            QStringLiteral("stepværdi ") + digit + QStringLiteral(" for lille"),
                            core::KindInformation, core::BtnOK);
        return SpinOutcome::StepTooSmall;
    }
    if (!FormulaUsesParameter(m.ModelFormula, k)) {
        core::MessageDialog(state,
                            QStringLiteral("a") + digit + QStringLiteral(" indgår ikke i f(t)"),
                            core::KindInformation, core::BtnOK);
        return SpinOutcome::NotInFormula;
    }
    return ComputeTrial(state, k) ? SpinOutcome::Computed : SpinOutcome::Failed;
}

bool AcceptTypedParameter(core::AppState& state, int k) {
    // The typed value reaches the formula line even when f(t) does not use it, so later
    // evaluations read it.
    state.Formulas.Line[k].Value = state.Model.ModelParams[k].Value;
    if (!FormulaUsesParameter(state.Model.ModelFormula, k))
        return true;
    return ComputeTrial(state, k);
}

FitReport RunAutoSearch(core::AppState& state, const std::array<bool, 4>& takesPart) {
    auto& m = state.Model;
    auto& lines = state.Formulas;
    // Trials are tried only on the formula lines; ModelParams changes only when a trial is kept.
    // ModelLine gets the formula, and the parameter lines get the current values.
    lines.Line[core::ModelLine].Text = m.ModelFormula;
    for (int k = 1; k <= core::ModelParameterCount; ++k)
        lines.Line[k].Value = m.ModelParams[k].Value;
    Evaluator evaluator(lines);
    // A failed computation counts as infinite error, which never compares lower than kept, so such
    // a trial is never accepted.
    auto errorNow = [&] {
        return ModelAtPoints(state, evaluator).Failed ? std::numeric_limits<double>::infinity()
                                                      : ErrorSum(state);
    };
    // Every trial is compared with the error of the parameters kept so far, not with the trial
    // before it: a rejected trial must not become the yardstick.
    double kept = errorNow();
    int first = 0;
    for (int pass = 0; pass < FitPasses; ++pass) {
        for (int k = 1; k <= core::ModelParameterCount; ++k) {
            if (!takesPart[static_cast<std::size_t>(k - 1)])
                continue;
            if (first == 0)
                first = k;
            double& a = m.ModelParams[k].Value;
            double d = m.ModelSteps[k];
            // The local d halves each round while ModelSteps stays untouched: with D = 0.4 the
            // moves go ±0.2, ±0.1 and on down to ±0.4/1024. The + move is tried from the value
            // that the − move may just have set.
            for (int h = 0; h < FitHalvings; ++h) {
                for (const double move : {-d / 2, d / 2}) {
                    lines.Line[k].Value = a + move;
                    const double e = errorNow();
                    if (e < kept) {
                        a += move;
                        kept = e;
                    }
                }
                // Puts back the kept value, since a rejected + trial left the line at a + d/2.
                lines.Line[k].Value = a;
                d /= 2;
            }
        }
    }
    // The curve, the trial values and the reported error all belong to the final parameters.
    if (!ComputeTrial(state, first == 0 ? 1 : first))
        return {false, kept};
    return {true, ErrorSum(state)};
}

QString FitErrorText(const core::AppState& state, double e) {
    return FixedNumberText(e, 5, state.Config.DecimalSeparator);
}

FitReport AutoFit(core::AppState& state, const std::array<bool, 4>& takesPart) {
    const FitReport r = RunAutoSearch(state, takesPart);
    // The memo line is written only when the final values could be computed.
    if (r.Ok)
        state.Memo().Append(FitErrorText(state, r.E));
    return r;
}

}  // namespace velora::expr
