/*
 * Implements the real clock: milliseconds counted on the monotonic clock from construction, local
 * wall time taken from Qt, and waits that sleep in slices of at most 1 ms until a deadline.
 */
#include "platform/SteadyClock.h"

#include <thread>

namespace velora::platform {

SteadyClock::SteadyClock() : m_start(std::chrono::steady_clock::now()) {}

std::int64_t SteadyClock::NowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 m_start)
        .count();
}

QDateTime SteadyClock::WallTime() const {
    return QDateTime::currentDateTime();
}

void SteadyClock::BusyWaitMs(std::int64_t ms) {
    if (ms <= 0)
        return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The deadline is checked on the monotonic clock after each short sleep, so an oversleep never
    // makes a wait end early and a 3 ms wait takes at least three slices.
    for (auto now = std::chrono::steady_clock::now(); now < end;
         now = std::chrono::steady_clock::now()) {
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(end - now, std::chrono::milliseconds(1)));
    }
}

std::uint64_t RandomSeedFromClock() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace velora::platform
