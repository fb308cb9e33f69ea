/*
 * Counts a logger download's arriving bytes: Start sets the phase and the expected size, then each
 * Tick turns the count waiting at the port into a per cent and returns the download to Idle on
 * abort or once enough bytes wait.
 */
#include "instruments/LoggerDownload.h"

#include <algorithm>

namespace velora::instruments {

void LoggerDownload::Start(LoggerPhase phase, std::int32_t expectedBytes) {
    m_phase = phase;
    // A negative size counts as 0, which the next Tick reports Done.
    m_expected = std::max<std::int32_t>(expectedBytes, 0);
}

LoggerProgress LoggerDownload::Tick(std::int32_t waiting, bool abort) {
    LoggerProgress p;
    p.Received = std::max<std::int32_t>(waiting, 0);
    const std::int64_t whole = std::max<std::int32_t>(m_expected, 1);
    // Rounded to the nearest per cent: 333 of 1000 bytes gives (33300 + 500) / 1000 = 33. whole is
    // at least 1, so an expected 0 never divides by zero.
    p.Percent = static_cast<int>(std::clamp<std::int64_t>(
        (static_cast<std::int64_t>(p.Received) * 100 + whole / 2) / whole, 0, 100));
    // An abort wins over completion, even when every byte has arrived.
    if (abort) {
        p.Outcome = LoggerProgress::Kind::Aborted;
        m_phase = LoggerPhase::Idle;
    } else if (p.Received >= m_expected) {
        p.Outcome = LoggerProgress::Kind::Done;
        m_phase = LoggerPhase::Idle;
    }
    return p;
}

}  // namespace velora::instruments
