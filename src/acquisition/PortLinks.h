#pragma once
// The private side of the port table: one open device per port index, and the system that
// opens them. The state keeps it alive so that every driver reaches the same ports; nothing
// outside the serial layer sees a descriptor.

#include <array>
#include <cstdint>
#include <memory>

#include "acquisition/ISerialTransport.h"
#include "core/Settings.h"

namespace velora::core {
class AppState;
}

namespace velora::acquisition {

// What the last reply on a port left on its line.
enum class LineCondition {
    Clean,
    LateBytes,  // a reply timed out or ran over: drain the line before the next request
    Busy        // a drain ran out of time: no request goes out until the line falls quiet
};

struct LineAfterReply {
    LineCondition condition = LineCondition::Clean;
    std::int64_t quietMs = 0;      // how long the line must be quiet before it counts as clean
    bool writeErrorShown = false;  // a failed write was reported; said again only after a good one
};

class PortLinks {
  public:
    PortLinks();
    ~PortLinks();

    ISerialDevices& Devices() { return *m_devices; }
    void InstallDevices(ISerialDevices& devices) { m_devices = &devices; }

    std::array<std::unique_ptr<ISerialTransport>, core::ComPortCount> Ports;
    std::array<LineAfterReply, core::ComPortCount> Lines;

  private:
    std::unique_ptr<ISerialDevices> m_none;  // used until devices are installed: opens nothing
    ISerialDevices* m_devices;
};

// The links of this state, made on first use.
PortLinks& LinksOf(core::AppState& state);

}  // namespace velora::acquisition
