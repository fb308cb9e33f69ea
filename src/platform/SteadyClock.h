#pragma once
// The real clock: a monotonic millisecond count since the clock was made, the local wall time,
// and waits that sleep in slices of at most 1 ms so that they never spin the CPU.

#include <chrono>

#include "core/IClock.h"

namespace velora::platform {

class SteadyClock final : public core::IClock {
  public:
    SteadyClock();
    std::int64_t NowMs() const override;
    QDateTime WallTime() const override;
    void BusyWaitMs(std::int64_t ms) override;

  private:
    std::chrono::steady_clock::time_point m_start;
};

// A seed for the program's random source: the wall clock's nanoseconds at start-up.
std::uint64_t RandomSeedFromClock();

}  // namespace velora::platform
