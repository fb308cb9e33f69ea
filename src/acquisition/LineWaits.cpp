// Waits on one line, on the device where it can wake us and on the clock where it cannot.

#include "acquisition/LineWaits.h"

#include <algorithm>
#include <array>

#include "acquisition/ISerialTransport.h"
#include "core/IClock.h"

namespace velora::acquisition {

namespace {

// One sleep towards untilMs: on the device, which wakes at the first new byte, or, when it
// cannot wait that way or woke without time passing, 1 ms on the clock.
void SleepOnce(ISerialTransport* link, core::IClock& clock, std::int64_t untilMs) {
    const std::int64_t now = clock.NowMs();
    if (now >= untilMs)
        return;
    // A second's cap keeps the poll's millisecond argument small; the loops around re-check.
    const int budget = static_cast<int>(std::min<std::int64_t>(untilMs - now, 1000));
    const bool woke = link && link->AwaitInput(budget);
    if (!woke && clock.NowMs() == now)
        clock.BusyWaitMs(1);
}

}  // namespace

void PauseOnLine(ISerialTransport* link, core::IClock& clock, std::int64_t untilMs) {
    while (clock.NowMs() < untilMs) {
        SleepOnce(link, clock, untilMs);
        if (link)
            link->BytesWaiting();
    }
}

std::int32_t AwaitCount(ISerialTransport& link, core::IClock& clock, std::int32_t count,
                        std::int64_t untilMs) {
    std::int32_t waiting = link.BytesWaiting();
    while (waiting < count && clock.NowMs() < untilMs && !link.HungUp()) {
        SleepOnce(&link, clock, untilMs);
        waiting = link.BytesWaiting();
    }
    return waiting;
}

DrainOutcome DrainUntilQuiet(ISerialTransport& link, core::IClock& clock, std::int64_t quietMs,
                             std::int64_t untilMs) {
    DrainOutcome outcome;
    std::array<std::uint8_t, 4096> scratch{};
    std::int64_t lastInput = clock.NowMs();
    for (;;) {
        const std::int64_t now = clock.NowMs();
        if (link.BytesWaiting() > 0) {
            outcome.discarded += link.Read(scratch);
            lastInput = now;
        } else if (now - lastInput >= quietMs) {
            outcome.quiet = true;
            return outcome;
        }
        if (now >= untilMs)
            return outcome;
        if (link.BytesWaiting() == 0)
            SleepOnce(&link, clock, std::min(untilMs, lastInput + quietMs));
    }
}

}  // namespace velora::acquisition
