#include <gtest/gtest.h>

#include <atomic>

#include "platform/StartupWarmUp.h"

namespace velora::platform {
namespace {

// The work handed on runs after the configurations and is done when Wait returns, however often
// Wait is called and whether or not the work was handed on at all.
TEST(StartupWarmUpTest, WaitReturnsWithTheWorkHandedOnDone) {
    std::atomic<int> runs{0};
    {
        StartupWarmUp warmUp;
        warmUp.ThenAlso([&runs] { ++runs; });
        warmUp.Wait();
        EXPECT_EQ(runs.load(), 1);
        warmUp.Wait();
    }
    EXPECT_EQ(runs.load(), 1);
    {
        StartupWarmUp warmUp;  // waited for by its end
    }
    StartupWarmUp twice;
    twice.ThenAlso([&runs] { ++runs; });
    twice.ThenAlso([&runs] { ++runs; });
    twice.Wait();
    EXPECT_EQ(runs.load(), 3);
}

}  // namespace
}  // namespace velora::platform
