/*
 * Fills the state's two analysis hooks with lambdas that capture state by reference and call
 * ResetAnalysisTools and TitrationModelOff on it.
 */
#include "graph/AnalysisSlots.h"

#include "core/AppState.h"
#include "graph/AnalysisCommands.h"
#include "graph/TitrationCommands.h"

namespace velora::graph {

void FillAnalysisSlots(core::AppState& state) {
    state.AnalysisHooks().ResetAnalysisTools.Fill([&state] { ResetAnalysisTools(state); });
    state.AnalysisHooks().TitrationModelOff.Fill([&state] { TitrationModelOff(state); });
}

}  // namespace velora::graph
