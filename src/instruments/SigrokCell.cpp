/*
 * Implements the latest-value cell with one mutex around every member. Put and TakeNew compare two
 * counters instead of clearing the reading, so a take hands out only what arrived since the
 * previous take.
 */
#include "instruments/SigrokCell.h"

namespace velora::instruments {

void LatestValueCell::Put(double value, const SigrokQuantity& quantity, std::optional<int> digits) {
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard lock(m_mutex);
    m_latest = {value, quantity, digits, now};
    ++m_put;
}

void LatestValueCell::MarkEnded() {
    const std::lock_guard lock(m_mutex);
    m_ended = true;
}

std::optional<SigrokReading> LatestValueCell::TakeNew() {
    const std::lock_guard lock(m_mutex);
    // Equal counters mean nothing was put since the last take, however many takes there were.
    if (m_put == m_taken)
        return std::nullopt;
    m_taken = m_put;
    return m_latest;
}

bool LatestValueCell::Ended() const {
    const std::lock_guard lock(m_mutex);
    return m_ended;
}

std::uint64_t LatestValueCell::PutCount() const {
    const std::lock_guard lock(m_mutex);
    return m_put;
}

void LatestValueCell::Reset() {
    const std::lock_guard lock(m_mutex);
    // Marks every earlier put as taken, so the next TakeNew waits for a fresh reading; PutCount
    // keeps counting across resets.
    m_taken = m_put;
    m_ended = false;
}

}  // namespace velora::instruments
