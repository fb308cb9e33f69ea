/*
 * Turns a PreciseFitResult into text and applies a fit to the app state. RoundTogether decides how
 * a value and its uncertainty are written, and UncertainValueText, UncertaintyText and the memo
 * lines all go through it. PreciseFitFailureText gives one message per status that is not
 * Converged. PressPreciseFit runs FitStatePrecisely and writes values only when it converged: it
 * puts them into both ModelParams and Formulas.Line, redraws with ComputeTrial, and appends the
 * memo lines only when that redraw succeeds; a failed redraw puts the saved values back.
 */
#include "expr/PreciseFitReport.h"

#include <cmath>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "expr/FitSearch.h"
#include "expr/ModelFunction.h"
#include "expr/ModelText.h"

namespace velora::expr {

namespace {

constexpr int kReportDigits = 5;

struct Rounded {
    QString Value, U;
};

// Worked examples: u = 12.3 gives floor(log10) = 1 and place 0, so the result is "214 ± 12". u =
// 0.0996 gives place -3, but round(99.6) = 100 carries it to -2, so two decimals give "0,10".
Rounded RoundTogether(double v, double u, QChar decimal) {
    // No rounding place can be found here. v falls back to 5 significant digits, and u's text is
    // "0" whenever u is finite (zero or negative) and empty when u is infinite or NaN.
    if (!(u > 0.0) || !std::isfinite(u) || !std::isfinite(v)) {
        return {SignificantText(v, kReportDigits, decimal),
                std::isfinite(u) ? QStringLiteral("0") : QString()};
    }
    // The place of u's second significant digit; rounding may carry u up a power of ten.
    int place = static_cast<int>(std::floor(std::log10(u))) - 1;
    if (std::round(u / std::pow(10.0, place)) >= 100.0)
        ++place;
    // A negative place becomes that many decimals. Otherwise both numbers are rounded to a
    // multiple of 10^place and written without decimals: u = 1234 gives place 2, so v = 21437 is
    // written as 21400 ± 1200.
    if (place < 0)
        return {FixedNumberText(v, -place, decimal), FixedNumberText(u, -place, decimal)};
    const double step = std::pow(10.0, place);
    return {FixedNumberText(std::round(v / step) * step, 0, decimal),
            FixedNumberText(std::round(u / step) * step, 0, decimal)};
}

// Index 0..3 maps to "a1".."a4".
QString Name(std::size_t k) {
    return QStringLiteral("a") + core::IntegerText(static_cast<long long>(k + 1));
}

}  // namespace

QString UncertainValueText(double v, double u, QChar decimal) {
    const Rounded r = RoundTogether(v, u, decimal);
    return r.Value + QStringLiteral(" ± ") + r.U;
}

QString UncertaintyText(double v, double u, QChar decimal) {
    return QStringLiteral("± ") + RoundTogether(v, u, decimal).U;
}

QStringList PreciseFitMemoLines(const PreciseFitResult& r, const QString& formula, QChar decimal) {
    QStringList lines{QStringLiteral("Præcis fit: f(t) = ") + formula};
    for (std::size_t k = 0; k < 4; ++k) {
        // Parameters left out of the fit get no line at all.
        if (!r.TakesPart[k])
            continue;
        // An undetermined parameter has an infinite U, so it is shown without "±" and is marked
        // instead.
        if (r.Undetermined[k]) {
            lines << Name(k) + QStringLiteral(" = ") +
                         SignificantText(r.Values[k], kReportDigits, decimal) +
                         QStringLiteral(" (ikke bestemt)");
        } else {
            lines << Name(k) + QStringLiteral(" = ") +
                         UncertainValueText(r.Values[k], r.U[k], decimal);
        }
    }
    lines << QStringLiteral("E = ") + SignificantText(r.E, kReportDigits, decimal) +
                 QStringLiteral("  frihedsgrader: ") + core::IntegerText(r.Df) +
                 QStringLiteral("  s = ") + SignificantText(r.S, kReportDigits, decimal);
    return lines;
}

QString PreciseFitFailureText(const PreciseFitResult& r) {
    switch (r.Status) {
        case PreciseStatus::Converged:
            return QString();
        case PreciseStatus::Refused:
            return r.Message;
        case PreciseStatus::IterationLimit:
            return QStringLiteral("Præcis fit fandt ingen løsning efter ") +
                   core::IntegerText(r.Iterations) +
                   QStringLiteral(" iterationer. Prøv andre startværdier.");
        // Joins the undetermined names with commas, so a2 and a4 give "a2, a4".
        case PreciseStatus::NotDetermined: {
            QString names;
            for (std::size_t k = 0; k < 4; ++k) {
                if (r.Undetermined[k])
                    names += (names.isEmpty() ? QString() : QStringLiteral(", ")) + Name(k);
            }
            return QStringLiteral("Data bestemmer ikke ") + names +
                   QStringLiteral(": f(t) afhænger ikke (eller ikke entydigt) af ") +
                   QStringLiteral("parameteren her. Prøv andre startværdier eller en anden ") +
                   QStringLiteral("model.");
        }
    }
    // Reached only by a value outside the enumerators handled above.
    return QString();
}

PreciseFitResult PressPreciseFit(core::AppState& state, const std::array<bool, 4>& takesPart) {
    auto& m = state.Model;
    // Saves the current values so that a failed redraw can restore them.
    std::array<double, 4> before{};
    for (int k = 1; k <= 4; ++k)
        before[static_cast<std::size_t>(k - 1)] = m.ModelParams[k].Value;
    PreciseFitResult r = FitStatePrecisely(state, takesPart);
    if (r.Status != PreciseStatus::Converged) {
        core::MessageDialog(state, PreciseFitFailureText(r), core::KindInformation, core::BtnOK);
        return r;
    }
    int first = 0;
    // Both copies of each parameter are written so they agree. first becomes the lowest parameter
    // that takes part: takesPart {false, true, true, false} gives 2, and none at all gives 0,
    // which is passed on as 1.
    for (int k = 1; k <= 4; ++k) {
        m.ModelParams[k].Value = r.Values[static_cast<std::size_t>(k - 1)];
        state.Formulas.Line[k].Value = m.ModelParams[k].Value;
        if (first == 0 && takesPart[static_cast<std::size_t>(k - 1)])
            first = k;
    }
    // ComputeTrial tells the user itself when the curve cannot be drawn.
    if (!ComputeTrial(state, first == 0 ? 1 : first)) {
        // Restores the values and redraws at them. Refused tells the caller that the parameters
        // did not take the result.
        for (int k = 1; k <= 4; ++k) {
            m.ModelParams[k].Value = before[static_cast<std::size_t>(k - 1)];
            state.Formulas.Line[k].Value = m.ModelParams[k].Value;
        }
        ComputeTrial(state, first == 0 ? 1 : first);
        r.Status = PreciseStatus::Refused;
        return r;
    }
    // The report is appended only after the curve was drawn at the new values.
    for (const QString& line :
         PreciseFitMemoLines(r, m.ModelFormula, state.Config.DecimalSeparator))
        state.Memo().Append(line);
    return r;
}

}  // namespace velora::expr
