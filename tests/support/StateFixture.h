#pragma once
// An AppState with every seam replaced by a recording or scripted one, and the store's slots
// filled with a recording.

#include <gtest/gtest.h>

#include "core/AppState.h"
#include "support/FakeClock.h"
#include "support/RecordingSinks.h"
#include "support/ScriptedMessageDialog.h"

namespace velora::test {

class StateFixture : public ::testing::Test {
  protected:
    StateFixture() {
        state.InstallDialog(dialog);
        state.InstallClock(clock);
        state.InstallMemo(memo);
        state.InstallStatus(status);
        hooks.FillSlots(state);
    }

    ScriptedMessageDialog dialog;
    FakeClock clock;
    core::MemoLines memo;
    RecordingStatus status;
    RecordingHooks hooks;
    core::AppState state;
};

}  // namespace velora::test
