#pragma once
// The private side of the port table: one open device per port index, and the system that
// opens them. The state keeps it alive so that every driver reaches the same ports; nothing
// outside the serial layer sees a descriptor.

#include <array>
#include <memory>

#include "acquisition/ISerialTransport.h"
#include "core/Settings.h"

namespace velora::core {
class AppState;
}

namespace velora::acquisition {

class PortLinks {
  public:
    PortLinks();
    ~PortLinks();

    ISerialDevices& Devices() { return *m_devices; }
    void InstallDevices(ISerialDevices& devices) { m_devices = &devices; }

    std::array<std::unique_ptr<ISerialTransport>, core::ComPortCount> Ports;

  private:
    std::unique_ptr<ISerialDevices> m_none;  // used until devices are installed: opens nothing
    ISerialDevices* m_devices;
};

// The links of this state, made on first use.
PortLinks& LinksOf(core::AppState& state);

}  // namespace velora::acquisition
