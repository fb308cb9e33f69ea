/*
 * Checks that a handler installed with InstallKindTick for one acquisition kind runs on every
 * Tick, even with a full store and without a dialog. It also checks that StopRun then clears the
 * timer and the kind without ending a run, and that an empty handler leaves the kind with nothing
 * to do. The fixture's ticks counts the handler's calls.
 */
#include <gtest/gtest.h>

#include "core/MeasurementCycle.h"
#include "support/StateFixture.h"

namespace velora::core {
namespace {

class KindTickTest : public test::StateFixture {
  protected:
    MeasurementCycle cycle;
    int ticks = 0;
};

TEST_F(KindTickTest, AWindowsKindTicksEvenWithAFullStoreAndStopsSilently) {
    cycle.InstallKindTick(AcquireTerminal, [this](AppState&) { ++ticks; });
    state.Shell.PanelMode = ModeMeasuring;
    state.Store.PointCount = LastPointIndex;  // a full store
    state.Run.AcquisitionKind = AcquireTerminal;
    state.Run.TimerEnabled = true;
    cycle.Tick(state);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(state.Run.TimerEnabled);
    EXPECT_TRUE(dialog.Texts().isEmpty());

    cycle.StopRun(state);
    EXPECT_FALSE(state.Run.TimerEnabled);
    EXPECT_EQ(state.Run.AcquisitionKind, AcquireTimedReading);
    EXPECT_EQ(state.Shell.PanelMode, ModeMeasuring);  // no run ended
    EXPECT_TRUE(status.Messages.isEmpty());
    EXPECT_EQ(state.Store.PointCount, static_cast<std::uint32_t>(LastPointIndex));

    // Removed, the kind is unknown again: the tick does nothing.
    cycle.InstallKindTick(AcquireTerminal, {});
    state.Run.AcquisitionKind = AcquireTerminal;
    state.Run.TimerEnabled = true;
    // The store has room again, yet ticks stays at one: nothing answers the kind now.
    state.Store.PointCount = 0;
    cycle.Tick(state);
    EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace velora::core
