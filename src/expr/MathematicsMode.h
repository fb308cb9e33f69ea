#pragma once
// The mathematics mode: the graph is f itself over an x range the user types. Here are the x
// values from "minimum:", "maksimum:" and "antal:", and what the program's state becomes once
// the model dialog has computed the graph.

#include <QString>

#include "expr/ModelFunction.h"

namespace velora::core {
class AppState;
}

namespace velora::expr {

inline constexpr int MathCountLimit = 4396;  // "antal:" is reduced to this

// The number of x values for a typed count: rounded, at most MathCountLimit; 0 when the text is
// not a number or the count is below 1.
int MathCountOf(const QString& text);

// Lines 7 and 8 take the two limits and are evaluated; the count is read; N, RangeLast, XData
// and XRaw get the evenly spaced x values (one value: the minimum). An error in a limit is shown
// ("fejl: " and the message); a count that is not usable only puts the caret in its box.
ModelOutcome ComputeMathematicsRange(core::AppState& state, const QString& minText,
                                     const QString& maxText, const QString& countText);

// After OK in the mathematics mode: MathMode on, the formula as the title, default axis names,
// no transform, labels rebuilt and no marked rectangle. Autoscaling is the caller's.
void FinishMathematicsMode(core::AppState& state);

}  // namespace velora::expr
