/*
 * Turns the typed limits and count of the mathematics mode into evenly spaced x values in the
 * store, then switches the state over to that mode. ComputeMathematicsRange evaluates each limit
 * as a formula line and checks the count. Only when all three succeed does it write the model's
 * fields and the store. FinishMathematicsMode comes after the model dialog's OK.
 */
#include "expr/MathematicsMode.h"

#include <cmath>

#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "expr/Evaluator.h"
#include "expr/ModelText.h"

namespace velora::expr {

// Rounds to the nearest whole number. "12.6" gives 13, "0.4" gives 0, and "10000" gives
// MathCountLimit.
int MathCountOf(const QString& text) {
    const auto v = ReadNumber(text);
    if (!v)
        return 0;
    const double n = std::round(*v);
    if (n < 1.0)
        return 0;
    return n > MathCountLimit ? MathCountLimit : static_cast<int>(n);
}

ModelOutcome ComputeMathematicsRange(core::AppState& state, const QString& minText,
                                     const QString& maxText, const QString& countText) {
    auto& s = state.Store;
    auto& lines = state.Formulas;
    double limits[2] = {0.0, 0.0};
    const QString* texts[2] = {&minText, &maxText};
    const int lineOf[2] = {core::MathMinLine, core::MathMaxLine};
    const ModelField fieldOf[2] = {ModelField::MathMin, ModelField::MathMax};
    // The minimum is handled before the maximum. A limit's text is written to its line before it
    // is evaluated, so a failing limit's text stays in that line.
    for (int j = 0; j < 2; ++j) {
        lines.Line[lineOf[j]].Text = *texts[j];
        const EvalResult r = Evaluate(lines, lineOf[j], 1.0);
        if (!r.Ok()) {
            s.OperationFailed = 1;
            core::MessageDialog(state, QStringLiteral("fejl: ") + r.Message, core::KindInformation,
                                core::BtnOK);
            return {false, fieldOf[j], 0, r.ErrorPosition};
        }
        limits[j] = r.Value;
    }
    // A count below one would give a negative N, and one value would divide 0 by 0.
    const int n = MathCountOf(countText);
    // A bad count sets only the failure flag and the field, with caret position 0; no message is
    // shown.
    if (n == 0) {
        s.OperationFailed = 1;
        return {false, ModelField::MathCount, 0, 0};
    }
    auto& m = state.Model;
    m.MathMinText = minText;
    m.MathMaxText = maxText;
    m.MathMin = limits[0];
    m.MathMax = limits[1];
    m.MathCount = n;
    // n is at most MathCountLimit, so it fits the 16-bit ShownCount.
    s.PointCount = static_cast<std::uint32_t>(n);
    s.ShownCount = static_cast<std::uint16_t>(n);
    s.RangeLast = static_cast<std::uint32_t>(n);
    // The store's arrays are indexed from 1. With min 0, max 10 and n 3, the x values are 0, 5 and
    // 10.
    for (int i = 1; i <= n; ++i) {
        const double x =
            n > 1 ? limits[0] + (limits[1] - limits[0]) * (i - 1) / (n - 1) : limits[0];
        s.XData[i] = x;
        s.XRaw[i] = x;
    }
    return {};
}

// Only sets the axis names when they are empty, so names the user gave survive.
void FinishMathematicsMode(core::AppState& state) {
    auto& s = state.Store;
    s.MathMode = 1;
    s.Title = state.Model.ModelFormula;  // the graph's title shows the function
    if (s.XName.isEmpty())
        s.XName = QStringLiteral("x/");
    if (s.YName.isEmpty())
        s.YName = QStringLiteral("y/");
    s.AxisTransform = 0;
    core::RebuildAxisLabels(state);
    state.Marked.RectMarked = false;
}

}  // namespace velora::expr
