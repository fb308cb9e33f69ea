#pragma once
// The ways the serial layer waits on a line: a pause that keeps draining the device, a wait for
// a byte count that wakes as input arrives, and a drain until the line has gone quiet. Every
// wait ends by a deadline on the injected clock, so a silent or unplugged instrument cannot hold
// the program; on a device that cannot wake the caller they step the clock 1 ms at a time.

#include <cstdint>

namespace velora::core {
class IClock;
}

namespace velora::acquisition {

class ISerialTransport;

// Sleeps until untilMs, moving input into the link's queue as it arrives (link may be null).
void PauseOnLine(ISerialTransport* link, core::IClock& clock, std::int64_t untilMs);

// Waits until at least count bytes wait, the clock reaches untilMs or the line hangs up;
// returns how many wait.
std::int32_t AwaitCount(ISerialTransport& link, core::IClock& clock, std::int32_t count,
                        std::int64_t untilMs);

struct DrainOutcome {
    bool quiet = false;          // nothing arrived for the asked time before the deadline
    std::int64_t discarded = 0;  // bytes read and thrown away
};

// Reads and discards input until none has arrived for quietMs, or the clock reaches untilMs.
DrainOutcome DrainUntilQuiet(ISerialTransport& link, core::IClock& clock, std::int64_t quietMs,
                             std::int64_t untilMs);

}  // namespace velora::acquisition
