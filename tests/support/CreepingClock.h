#pragma once
// A clock whose milliseconds move on at every read, as a real clock's may between any two reads
// (a millisecond boundary, a slow start): code that reads it twice for one instant shows it.

#include <algorithm>

#include "core/IClock.h"

namespace velora::test {

class CreepingClock final : public core::IClock {
  public:
    std::int64_t NowMs() const override { return m_now++; }
    QDateTime WallTime() const override {
        return QDateTime(QDate(2026, 1, 5), QTime(8, 0)).addMSecs(m_now);
    }
    void BusyWaitMs(std::int64_t ms) override { m_now += std::max<std::int64_t>(ms, 0); }
    void AdvanceMs(std::int64_t ms) { m_now += ms; }

  private:
    mutable std::int64_t m_now = 0;
};

}  // namespace velora::test
