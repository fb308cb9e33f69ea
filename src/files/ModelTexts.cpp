#include "files/ModelTexts.h"

#include "core/AppState.h"
#include "expr/ModelText.h"

namespace velora::files {

bool ModelTexts::IsDefault() const {
    if (Function != QStringLiteral("t"))
        return false;
    for (const QString& p : Parameters) {
        if (p != QStringLiteral("0"))
            return false;
    }
    return true;
}

ModelTexts CurrentModelTexts(const core::AppState& state) {
    ModelTexts t;
    t.Function = state.Model.ModelFormula;
    for (int k = 1; k <= core::ModelParameterCount; ++k) {
        // A fit moves the values and leaves the texts as they were typed: the text is kept only
        // while it is the value, otherwise the value goes in, in full.
        const core::ModelParameter& p = state.Model.ModelParams[k];
        const std::optional<double> typed = expr::ReadNumber(p.Text);
        t.Parameters[static_cast<std::size_t>(k - 1)] =
            typed && *typed == p.Value ? p.Text : expr::ExactNumberText(p.Value);
    }
    return t;
}

void CommitModelTexts(core::AppState& state, const ModelTexts& texts) {
    state.Model.ModelFormula = texts.Function;
    for (int k = 1; k <= core::ModelParameterCount; ++k) {
        auto& p = state.Model.ModelParams[k];
        p.Text = texts.Parameters[static_cast<std::size_t>(k - 1)];
        // A plain number is its own value ("0,2" as typed with a decimal comma too); a
        // parameter written as an expression gets its value
        // when the model is computed from the texts.
        p.Value = expr::ReadNumber(p.Text).value_or(0.0);
    }
}

}  // namespace velora::files
