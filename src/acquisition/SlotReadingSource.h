#pragma once
// The instruments of the two- and several-instrument modes: each port's slot holds its
// instrument's settings, and every request, poll and read runs with that slot's settings,
// number and port in force, through the single instrument's own request and reply steps.

#include <array>

#include "acquisition/SerialReadingSource.h"
#include "core/ISlotReadingSource.h"
#include "core/Settings.h"
#include "core/StoreLimits.h"

namespace velora::acquisition {

class SlotReadingSource final : public core::ISlotReadingSource {
  public:
    void SlotSend(core::AppState& state, int port) override;
    bool SlotReady(core::AppState& state, int port) override;
    // Clears the reading flags and the time-out first, so one slot's failure is not another's.
    core::Reading SlotReceive(core::AppState& state, int port) override;
    void SlotDiscard(core::AppState& state, int port) override;
    void SlotWatchLine(core::AppState& state, int port) override;

    // The decoders' menu values of the instrument on port.
    InstrumentMenuValues& Menus(int port);

  private:
    std::array<SerialReadingSource, core::ComPortCount> m_sources;
};

}  // namespace velora::acquisition
