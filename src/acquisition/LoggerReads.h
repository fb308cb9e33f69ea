#pragma once
// Reading a data logger's whole memory from the current port while a memo box shows progress:
// as one block once the logger has stopped sending, or as a stream that ends with '#'.
// Both measure from the StartTick the caller left (normally when it sent the dump request).

#include <cstdint>
#include <span>

namespace velora::core {
class IMemoSink;
}

namespace velora::acquisition {

class SerialPort;

// Waits until two polls in a row see the same count above 2 (or seconds pass), then reads the
// dump into ReceiveBuffer. Returns the number of bytes read (0 in simulation).
std::int32_t ReadLogBlock(SerialPort& port, core::IMemoSink& memo, double seconds);

enum class LogStreamEnd { EndMark, TimedOut, BufferFull, Simulation, PortClosed };

// Appends the stream at dest[position..], counting CRs in lineCount, until a '#' arrives.
// In modes 1 and 2 it also stops after seconds; in every mode it stops after seconds without
// a new byte and when dest is full (with a memo line), so an unplugged logger cannot hold it.
LogStreamEnd ReadLogStream(SerialPort& port, core::IMemoSink& memo, int mode, double seconds,
                           std::span<std::uint8_t> dest, std::int32_t& position,
                           std::int32_t& lineCount);

}  // namespace velora::acquisition
