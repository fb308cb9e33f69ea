#pragma once
// A clock that moves only when told to or when a wait runs. The state's default until the
// program installs the steady clock; tests drive the measurement cycle with it.

#include "core/IClock.h"

namespace velora::core {

class ManualClock final : public IClock {
  public:
    std::int64_t NowMs() const override { return m_now; }
    QDateTime WallTime() const override { return m_wallStart.addMSecs(m_now); }
    void BusyWaitMs(std::int64_t ms) override {
        if (ms > 0)
            m_now += ms;
    }

    void SetNowMs(std::int64_t ms) { m_now = ms; }
    void AdvanceMs(std::int64_t ms) { m_now += ms; }
    void SetWallStart(const QDateTime& t) { m_wallStart = t; }

  private:
    std::int64_t m_now = 0;
    QDateTime m_wallStart{QDate(2026, 1, 5), QTime(8, 0)};
};

}  // namespace velora::core
