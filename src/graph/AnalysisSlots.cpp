#include "graph/AnalysisSlots.h"

#include "core/AppState.h"
#include "graph/AnalysisCommands.h"

namespace velora::graph {

void FillAnalysisSlots(core::AppState& state) {
    state.AnalysisHooks().ResetAnalysisTools.Fill([&state] { ResetAnalysisTools(state); });
}

}  // namespace velora::graph
