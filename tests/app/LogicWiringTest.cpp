// The command line's composition: every logic slot has its owner, the model reset reaches the
// command line too, and a slot refuses a second owner.

#include <gtest/gtest.h>

#include "app/LogicWiring.h"
#include "core/AppState.h"
#include "core/StoreOperations.h"
#include "support/ScriptedMessageDialog.h"

namespace velora::test {
namespace {

Q_LOGGING_CATEGORY(lcTestSlots, "velora.test", QtInfoMsg)

TEST(LogicWiringTest, TheCommandLineFillsEveryLogicSlot) {
    core::AppState state;
    app::LogicParts parts;
    EXPECT_FALSE(app::EmptySlots(state, parts.Cycle, core::SlotSide::Logic).isEmpty());
    app::FillLogicSlots(state, parts);
    EXPECT_EQ(app::EmptySlots(state, parts.Cycle, core::SlotSide::Logic), QStringList());
    EXPECT_TRUE(app::CheckSlotsFilled(state, parts.Cycle, false));
    app::ClearAllSlots(state, parts.Cycle);
    EXPECT_FALSE(state.RunControl().Tick.Filled());
    EXPECT_FALSE(parts.Cycle.Hooks().PrepareRunAxes.Filled());
}

TEST(LogicWiringTest, ClearingTheStoreResetsTheModelWithoutAWindow) {
    core::AppState state;
    ScriptedMessageDialog dialog;
    state.InstallDialog(dialog);
    app::LogicParts parts;
    app::FillLogicSlots(state, parts);
    state.Model.ModelFormula = QStringLiteral("a1*exp(-a2*t)");
    state.Store.MathMode = 1;
    core::ClearGraphStore(state);
    EXPECT_EQ(state.Model.ModelFormula, QStringLiteral("t"));
    EXPECT_EQ(state.Store.MathMode, 0);
    app::ClearAllSlots(state, parts.Cycle);
}

TEST(SlotTest, EmptySlotsGiveTheirFallback) {
    core::AppState state;
    EXPECT_TRUE(state.ShellHooks().MainWindowActive());  // no window: the state counts as active
    EXPECT_FALSE(state.Tasks().OpenTaskFile(state, QStringLiteral("x.DAT")));
    state.Run.TimerEnabled = true;
    state.RunControl().StopRun(state);  // no cycle: the timer flag is cleared all the same
    EXPECT_FALSE(state.Run.TimerEnabled);
}

TEST(SlotDeathTest, ASecondOwnerIsAProgrammingError) {
    core::Slot<int()> slot(lcTestSlots, "Test.Answer", core::SlotSide::Logic);
    ASSERT_TRUE(slot.Fill([] { return 1; }));
#ifdef QT_NO_DEBUG
    EXPECT_FALSE(slot.Fill([] { return 2; }));  // logged; the first owner keeps the slot
    EXPECT_EQ(slot(), 1);
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(slot.Fill([] { return 2; }), "one owner");
#endif
}

}  // namespace
}  // namespace velora::test
