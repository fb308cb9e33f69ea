#pragma once
// The logic half of the analysis tools' wiring: the reset that every autoscale and analysis-state
// reset runs.

namespace velora::core {
class AppState;
}

namespace velora::graph {

void FillAnalysisSlots(core::AppState& state);

}  // namespace velora::graph
