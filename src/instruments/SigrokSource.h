#pragma once
// The timed reading of a sigrok device: at each due time the newest reading that arrived since
// the previous one (none: no point, as from a silent meter; overload: no point and a memo line).
// The y name follows the device's quantity and unit; a change during a run goes to the memo.
// Every other instrument goes to the source it wraps.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/IReadingSource.h"
#include "instruments/SigrokDevice.h"

namespace velora::instruments {

inline constexpr char16_t OverloadText[] = u"Overbelastning (OL): ingen måling";

class SigrokSource final : public core::IReadingSource {
  public:
    // soname: the libsigrok to open on first use.
    explicit SigrokSource(core::IReadingSource& other, std::string soname = SigrokSoname())
        : m_other(other), m_soname(std::move(soname)) {}
    ~SigrokSource() override;

    // libsigrok's context, made on first use (it loads the library at its first scan).
    SigrokLibrary& Library();
    // The connected device (replacing and closing any before) and its first reading, if one
    // came while connecting: it names the unit and its prefix. Returns the y name ("" without).
    QString Attach(std::unique_ptr<SigrokDevice> device, const std::optional<SigrokReading>& first);
    // Closes the connected device, so it can be opened again.
    void Release();
    SigrokDevice* Device() { return m_device.get(); }

    void SendRequest(core::AppState& state) override;
    bool ReplyReady(core::AppState& state) override;
    core::Reading ReadReply(core::AppState& state) override;
    void SendStartCommand(core::AppState& state) override;
    void SendStopCommand(core::AppState& state) override;
    bool TimedOut(const core::AppState& state) const override;
    std::int64_t WaitBeforeReadMs() const override { return m_other.WaitBeforeReadMs(); }
    void WatchLine(core::AppState& state) override;
    bool ReportsLostLine(const core::AppState& state) const override;
    bool SaysRunEnd(const core::AppState& state) const override;
    QString LostDevice(const core::AppState& state) const override;

  private:
    bool Mine(const core::AppState& state) const;
    QString LostText() const;

    core::IReadingSource& m_other;
    std::string m_soname;
    std::unique_ptr<SigrokLibrary> m_library;
    std::unique_ptr<SigrokDevice> m_device;  // goes before the library
    std::optional<SigrokReading> m_asked;
    std::optional<SigrokQuantity> m_quantity;
    double m_scale = 1.0;
    bool m_overloadShown = false;
    bool m_lostShown = false;
};

}  // namespace velora::instruments
