// The window program's composition: every logic and window slot has its owner, and taking the
// program down leaves no slot that could call into a part that is gone.

#include <gtest/gtest.h>

#include "app/ui/WindowProgram.h"
#include "core/AppState.h"
#include "core/ui/MainWindow.h"
#include "support/FakeClock.h"

namespace velora::test {
namespace {

TEST(WindowProgramTest, FillsEverySlotAndEmptiesThemWhenItGoes) {
    FakeClock clock;
    core::AppState state;
    state.InstallClock(clock);
    {
        app::ui::WindowProgram program(state);
        EXPECT_EQ(app::EmptySlots(state, program.Logic().Cycle, core::SlotSide::Logic),
                  QStringList());
        EXPECT_EQ(app::EmptySlots(state, program.Logic().Cycle, core::SlotSide::Window),
                  QStringList());
        EXPECT_TRUE(state.Graph().Redraw.Filled());
    }
    int filled = 0;
    state.ForEachSlot([&filled](core::SlotBase& slot) { filled += slot.Filled() ? 1 : 0; });
    EXPECT_EQ(filled, 0);
    state.Graph().Redraw();  // empty again: nothing is called
    state.Memo().Append(QStringLiteral("the memo of the state, not of the window"));
}

}  // namespace
}  // namespace velora::test
