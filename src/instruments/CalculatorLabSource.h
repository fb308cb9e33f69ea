#pragma once
// The timed reading of the calculator-based labs: the command "12,41,0" and one value read
// back, through the link for 93, 94 and 103 and as text for the LabPro (102). Every other
// instrument, and the simulation, goes to the serial source it wraps.

#include "core/IReadingSource.h"

namespace velora::instruments {

class CalculatorLabSource final : public core::IReadingSource {
  public:
    explicit CalculatorLabSource(core::IReadingSource& serial) : m_serial(serial) {}

    void SendRequest(core::AppState& state) override;
    bool ReplyReady(core::AppState& state) override;
    core::Reading ReadReply(core::AppState& state) override;
    void SendStartCommand(core::AppState& state) override { m_serial.SendStartCommand(state); }
    void SendStopCommand(core::AppState& state) override { m_serial.SendStopCommand(state); }
    bool TimedOut(const core::AppState& state) const override;
    std::int64_t WaitBeforeReadMs() const override { return m_serial.WaitBeforeReadMs(); }
    // The labs talk on the current port too.
    void WatchLine(core::AppState& state) override { m_serial.WatchLine(state); }

  private:
    core::IReadingSource& m_serial;
    bool m_linkFailed = false;
};

// True for the interfaces whose timed reading goes through the link (93, 94, 103).
bool ReadsThroughLink(const core::AppState& state);

}  // namespace velora::instruments
