#pragma once
// A number field of the analysis dialogs that takes an expression ("2*pi"): read through the
// evaluator, and on an error the field gets the focus with the caret where the error is.

#include <optional>

class QLineEdit;

namespace velora::core {
class AppState;
}

namespace velora::graph::ui {

std::optional<double> ReadExpressionField(core::AppState& state, QLineEdit* field);

}  // namespace velora::graph::ui
