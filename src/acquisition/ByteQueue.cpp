// Ring buffer behind ByteQueue: head index plus size, wrapping at the capacity.

#include "acquisition/ByteQueue.h"

#include <algorithm>
#include <cstring>

namespace velora::acquisition {

// A capacity below 1 is raised to 1, so the modulo by Capacity() in the other methods never
// divides by zero.
ByteQueue::ByteQueue(std::int32_t capacity)
    : m_data(static_cast<std::size_t>(std::max<std::int32_t>(capacity, 1))) {}

// When the used bytes do not wrap and the queue is not full, the free run goes to the buffer's
// end; otherwise it ends at the head. With capacity 8, head 2 and size 3, the tail is 5 and the
// run is 3 bytes.
std::span<std::uint8_t> ByteQueue::TailSpace() {
    const std::int32_t cap = Capacity();
    const std::int32_t tail = (m_head + m_size) % cap;
    const std::int32_t len = tail >= m_head && m_size < cap ? cap - tail : Free();
    return {m_data.data() + tail, static_cast<std::size_t>(len)};
}

// Clamped, so a negative count or one larger than the free space cannot push the size out of
// 0..capacity.
void ByteQueue::Commit(std::int32_t n) {
    m_size += std::clamp<std::int32_t>(n, 0, Free());
}

// Needs at most two runs when the free space wraps: the tail to the buffer's end, then the start
// up to the head.
std::int32_t ByteQueue::Push(std::span<const std::uint8_t> bytes) {
    std::int32_t taken = 0;
    while (taken < static_cast<std::int32_t>(bytes.size()) && Free() > 0) {
        const auto space = TailSpace();
        const auto n = std::min<std::size_t>(space.size(), bytes.size() - taken);
        std::memcpy(space.data(), bytes.data() + taken, n);
        Commit(static_cast<std::int32_t>(n));
        taken += static_cast<std::int32_t>(n);
    }
    return taken;
}

// Copies in runs that stop at the buffer's end. An emptied queue resets the head to 0, so the next
// TailSpace is one whole run.
std::int32_t ByteQueue::Pop(std::span<std::uint8_t> dest) {
    const std::int32_t cap = Capacity();
    std::int32_t taken = 0;
    while (taken < static_cast<std::int32_t>(dest.size()) && m_size > 0) {
        const std::int32_t run =
            std::min({m_size, cap - m_head, static_cast<std::int32_t>(dest.size()) - taken});
        std::memcpy(dest.data() + taken, m_data.data() + m_head, static_cast<std::size_t>(run));
        m_head = (m_head + run) % cap;
        m_size -= run;
        taken += run;
    }
    if (m_size == 0)
        m_head = 0;
    return taken;
}

// Walks the bytes backwards, stepping the head back one slot each time, so the first byte ends at
// the head. When room is short, only the first Free() bytes go back.
std::int32_t ByteQueue::PushFront(std::span<const std::uint8_t> bytes) {
    const std::int32_t cap = Capacity();
    const auto n = std::min<std::int32_t>(static_cast<std::int32_t>(bytes.size()), Free());
    for (std::int32_t i = n - 1; i >= 0; --i) {
        m_head = (m_head + cap - 1) % cap;
        m_data[static_cast<std::size_t>(m_head)] = bytes[static_cast<std::size_t>(i)];
        ++m_size;
    }
    return n;
}

}  // namespace velora::acquisition
