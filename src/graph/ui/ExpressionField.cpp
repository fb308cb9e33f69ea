/*
 * Evaluates the field's text with EvaluateField and returns the value. On an error it focuses the
 * field, puts the caret one before ErrorPosition (clamped to the text), and returns nothing.
 */
#include "graph/ui/ExpressionField.h"

#include <QLineEdit>
#include <algorithm>

#include "graph/AnalysisCommands.h"

namespace velora::graph::ui {

std::optional<double> ReadExpressionField(core::AppState& state, QLineEdit* field) {
    const expr::EvalResult r = EvaluateField(state, field->text());
    if (r.Ok())
        return r.Value;
    field->setFocus();
    // For example, ErrorPosition 5 puts the caret at 4; 0 or a position past the text is clamped
    // to 0 or to the text length.
    field->setCursorPosition(
        std::clamp(r.ErrorPosition - 1, 0, static_cast<int>(field->text().size())));
    return std::nullopt;
}

}  // namespace velora::graph::ui
