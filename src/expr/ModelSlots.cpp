/*
 * Fills the ResetModelFunction hook so that it closes the fit window first and then resets the
 * model function.
 */
#include "expr/ModelSlots.h"

#include "core/AppState.h"
#include "expr/ModelFunction.h"

namespace velora::expr {

void FillModelSlots(core::AppState& state) {
    state.AnalysisHooks().ResetModelFunction.Fill([&state] {
        state.AnalysisHooks().CloseFitWindow();
        ResetModelFunction(state);
    });
}

}  // namespace velora::expr
