/*
 * Builds the message and throws IndexError for CheckedArray's out-of-range indices.
 */
#include "core/CheckedArray.h"

namespace velora::core {

void ThrowIndexError(long long index, std::size_t size) {
    throw IndexError("index " + std::to_string(index) + " outside 0.." + std::to_string(size - 1));
}

}  // namespace velora::core
