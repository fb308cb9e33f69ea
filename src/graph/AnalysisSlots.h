#pragma once
// The logic half of the analysis tools' wiring: the reset that every autoscale and analysis-state
// reset runs, and the titration model's switch-off.

namespace velora::core {
class AppState;
}

namespace velora::graph {

void FillAnalysisSlots(core::AppState& state);

}  // namespace velora::graph
