/*
 * Gives Stop a default body that only clears the timer flag.
 */
#include "core/ShellHooks.h"

#include "core/AppState.h"

namespace velora::core {

void StopTimerOnly(AppState& state) {
    state.Run.TimerEnabled = false;
}

}  // namespace velora::core
