#pragma once
// A fixed-capacity FIFO of bytes: the input queue of a serial device. It never grows, so a
// device that outruns its reader loses the newest bytes, as a driver's queue would.

#include <cstdint>
#include <span>
#include <vector>

namespace velora::acquisition {

class ByteQueue {
  public:
    explicit ByteQueue(std::int32_t capacity);

    std::int32_t Size() const { return m_size; }
    std::int32_t Capacity() const { return static_cast<std::int32_t>(m_data.size()); }
    std::int32_t Free() const { return Capacity() - m_size; }

    // Appends as much of bytes as fits; returns how many were taken.
    std::int32_t Push(std::span<const std::uint8_t> bytes);
    // The contiguous free space at the tail, to be filled and then committed; lets a reader
    // fill the queue straight from the device.
    std::span<std::uint8_t> TailSpace();
    void Commit(std::int32_t n);
    // Removes up to dest.size() bytes from the head into dest; returns how many.
    std::int32_t Pop(std::span<std::uint8_t> dest);
    // Puts bytes back in front of the head, in their order, as far as there is room; returns
    // how many were put back (the first ones).
    std::int32_t PushFront(std::span<const std::uint8_t> bytes);
    void Clear() { m_head = m_size = 0; }

  private:
    std::vector<std::uint8_t> m_data;
    std::int32_t m_head = 0;
    std::int32_t m_size = 0;
};

}  // namespace velora::acquisition
