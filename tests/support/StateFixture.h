#pragma once
// An AppState with every seam replaced by a recording or scripted one.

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
        state.InstallGraph(hooks);
        state.InstallMouse(hooks);
        state.InstallAnalysisHooks(hooks);
        state.InstallTable(hooks);
        state.InstallSound(hooks);
        state.InstallShellHooks(hooks);
    }

    ScriptedMessageDialog dialog;
    FakeClock clock;
    core::MemoLines memo;
    RecordingStatus status;
    RecordingHooks hooks;
    core::AppState state;
};

}  // namespace velora::test
