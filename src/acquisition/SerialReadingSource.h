#pragma once
// A single instrument on the current serial port as the measurement cycle's reading source:
// the request with the instrument's own steps before it, the reply read and decoded, and the
// count difference of the radioactivity meter.

#include <QByteArray>
#include <optional>

#include "acquisition/Decoded.h"
#include "core/IReadingSource.h"

namespace velora::acquisition {

class SerialReadingSource final : public core::IReadingSource {
  public:
    void SendRequest(core::AppState& state) override;
    bool ReplyReady(core::AppState& state) override;
    core::Reading ReadReply(core::AppState& state) override;
    // The radioactivity meter's count at the start, so the first point is the first interval's.
    void SendStartCommand(core::AppState& state) override;
    bool TimedOut(const core::AppState& state) const override;
    void WatchLine(core::AppState& state) override;
    bool ReportsLostLine(const core::AppState& state) const override;
    bool SaysRunEnd(const core::AppState& state) const override;

    // What the instrument's own menus set; the decoders read it.
    InstrumentMenuValues& Menus() { return m_menus; }

  private:
    QByteArray Receive(core::AppState& state, int number);
    QByteArray UvMiniExchange(core::AppState& state);

    InstrumentMenuValues m_menus;
    QByteArray m_collected;                 // a reply a pre-step already took (85)
    std::optional<double> m_previousCount;  // 137: the last good raw count
};

}  // namespace velora::acquisition
