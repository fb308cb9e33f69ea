#pragma once
// A large block of plain numbers that starts all zero without being written. calloc hands a
// block this large over as fresh pages the system zeroes when they are first touched, so the
// program's start does not fault in and clear megabytes of arrays that an empty store never
// reads. The block's type must be one that calloc's zero bytes make an object of: trivially
// copyable and trivially destructible, whose numbers read zero bytes as 0.

#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

namespace velora::core {

struct FreeZeroedBlock {
    void operator()(void* block) const noexcept { std::free(block); }
};

template <typename T>
using ZeroedBlock = std::unique_ptr<T, FreeZeroedBlock>;

template <typename T>
ZeroedBlock<T> MakeZeroedBlock() {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "calloc's zero bytes are an object only of a trivially copyable type");
    static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<float>::is_iec559,
                  "zero bytes are the number 0 only in IEEE 754");
    void* block = std::calloc(1, sizeof(T));
    if (block == nullptr)
        throw std::bad_alloc();
    return ZeroedBlock<T>(static_cast<T*>(block));
}

}  // namespace velora::core
