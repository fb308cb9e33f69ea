/*
 * Checks the defaults of a fresh AppState store, and that its checked blocks throw IndexError for
 * any index outside their range. An operation hit by such an error sets OperationFailed instead of
 * letting the error escape.
 */
#include <gtest/gtest.h>

#include "core/AppState.h"
#include "core/CheckedArray.h"
#include "core/StoreOperations.h"

namespace velora::core {
namespace {

TEST(MeasurementStore, FreshProgramState) {
    AppState state;
    const auto& s = state.Store;
    EXPECT_EQ(s.PointCount, 0u);
    EXPECT_EQ(s.MaxPoints, 100);
    EXPECT_EQ(s.ActiveGraph, 1);
    EXPECT_EQ(s.ColumnOn[1], 1);
    for (int k = 2; k <= ColumnCount; ++k)
        EXPECT_EQ(s.ColumnOn[k], 0) << k;
    EXPECT_EQ(s.Title, QStringLiteral("Titel"));
    EXPECT_EQ(s.XName, QStringLiteral("x/"));
    EXPECT_EQ(s.YName, QStringLiteral("y/"));
    EXPECT_EQ(s.FileExtension, QStringLiteral(".DAT"));
    EXPECT_EQ(s.GraphStyle, 1);
    for (int k = 1; k <= GraphSlotCount; ++k)
        EXPECT_TRUE(s.GraphNames[k].isEmpty());
    // Blocks are zero-filled.
    EXPECT_EQ(s.XData[LastPointIndex], 0.0);
    EXPECT_EQ(s.YData[ColumnCount][1], 0.0);
    EXPECT_EQ(s.SoundSamples[SoundCapacity - 1], 0);
}

TEST(MeasurementStore, IndexOutsideABlockIsAnErrorNotUndefinedBehaviour) {
    AppState state;
    auto& s = state.Store;
    // Valid indices run from 0 to LastPointIndex: StoreCapacity and -1 both throw, and so does a
    // MoveDown whose range reaches StoreCapacity.
    EXPECT_THROW(s.XData[StoreCapacity], IndexError);
    EXPECT_THROW(s.XData[-1], IndexError);
    EXPECT_THROW(s.YData[ColumnCount + 1], IndexError);
    EXPECT_THROW(s.SoundSamples[SoundCapacity], IndexError);
    EXPECT_THROW(s.XData.MoveDown(10, StoreCapacity, 1), IndexError);
    EXPECT_NO_THROW(s.XData[LastPointIndex] = 1.0);
}

TEST(MeasurementStore, AnIndexErrorInsideAnOperationIsReportedAndTheProgramGoesOn) {
    AppState state;
    state.Store.PointCount = 70000;  // a corrupt count: ShownCount is 16 bits
    // ResetAnalysisState returns normally here and leaves the failure only in OperationFailed.
    ResetAnalysisState(state);
    EXPECT_EQ(state.Store.OperationFailed, 1);
}

}  // namespace
}  // namespace velora::core
