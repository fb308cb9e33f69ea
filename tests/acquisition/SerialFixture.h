#pragma once
// A state with scripted serial devices installed and COM1 open on a scripted line.

#include "acquisition/ScriptedTransport.h"
#include "acquisition/SerialPort.h"
#include "support/StateFixture.h"

namespace velora::test {

class SerialFixture : public StateFixture {
  protected:
    SerialFixture() : devices(clock), port(state) {
        acquisition::SerialPort::InstallDevices(state, devices);
        line = devices.AddLine(QStringLiteral("/dev/ttyUSB0"));
        devices.existing = {QStringLiteral("/dev/ttyUSB0")};
        port.OpenComPort(0);
    }

    ScriptedDevices devices;
    acquisition::SerialPort port;
    std::shared_ptr<ScriptedLine> line;
};

}  // namespace velora::test
