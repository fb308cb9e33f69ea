#pragma once
// The logic half of the model function's wiring, in both programs: clearing the store or
// preparing a run puts the model function back to an empty formula (after the window half has
// closed the fit window, where there is one).

namespace velora::core {
class AppState;
}

namespace velora::expr {

void FillModelSlots(core::AppState& state);

}  // namespace velora::expr
