#pragma once
// "&Datafangst uden apparat": every request is answered at once, with the number of points
// stored so far as the value and one more as the second value, so the points rise 0, 1, 2, ...

#include "core/IReadingSource.h"

namespace velora::core {

class SimulationSource final : public IReadingSource {
  public:
    void SendRequest(AppState&) override { m_ready = true; }
    bool ReplyReady(AppState&) override { return m_ready; }
    Reading ReadReply(AppState& state) override;

  private:
    bool m_ready = false;
};

}  // namespace velora::core
