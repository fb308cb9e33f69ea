#include "files/ModelTexts.h"

#include "core/AppState.h"
#include "files/DataFileText.h"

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
        t.Parameters[static_cast<std::size_t>(k - 1)] = state.Model.ModelParams[k].Text;
    }
    return t;
}

void CommitModelTexts(core::AppState& state, const ModelTexts& texts) {
    state.Model.ModelFormula = texts.Function;
    for (int k = 1; k <= core::ModelParameterCount; ++k) {
        auto& p = state.Model.ModelParams[k];
        p.Text = texts.Parameters[static_cast<std::size_t>(k - 1)];
        // A plain number is its own value; a parameter written as an expression gets its value
        // when the model is computed from the texts.
        p.Value = ParseNumber(p.Text).value_or(0.0);
    }
}

}  // namespace velora::files
