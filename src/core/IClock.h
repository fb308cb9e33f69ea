#pragma once
// The program's clocks: milliseconds since start for time stamps and time-outs, the wall time
// for file headers and the table, and a bounded busy wait for instrument pauses.

#include <QDateTime>
#include <cstdint>

namespace velora::core {

class IClock {
  public:
    virtual ~IClock() = default;
    virtual std::int64_t NowMs() const = 0;        // monotonic, since the clock was made
    virtual QDateTime WallTime() const = 0;        // local date and time
    virtual void BusyWaitMs(std::int64_t ms) = 0;  // returns after ms; never spins the CPU
};

}  // namespace velora::core
