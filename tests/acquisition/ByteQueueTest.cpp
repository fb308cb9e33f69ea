#include <gtest/gtest.h>

#include <array>

#include "acquisition/ByteQueue.h"

namespace velora::acquisition {
namespace {

// The queue wraps at its capacity and refuses what does not fit, keeping byte order.
TEST(ByteQueue, WrapsInOrderAndRefusesOverflow) {
    ByteQueue q(8);
    const std::array<std::uint8_t, 6> first = {1, 2, 3, 4, 5, 6};
    const std::array<std::uint8_t, 7> second = {7, 8, 9, 10, 11, 12, 13};
    EXPECT_EQ(q.Push(first), 6);
    std::array<std::uint8_t, 4> head{};
    EXPECT_EQ(q.Pop(head), 4);
    EXPECT_EQ(head, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(q.Push(second), 6);  // 2 left + 6 = full; 13 is refused
    std::array<std::uint8_t, 10> rest{};
    EXPECT_EQ(q.Pop(rest), 8);
    EXPECT_EQ(rest, (std::array<std::uint8_t, 10>{5, 6, 7, 8, 9, 10, 11, 12, 0, 0}));
    EXPECT_EQ(q.Size(), 0);
}

}  // namespace
}  // namespace velora::acquisition
