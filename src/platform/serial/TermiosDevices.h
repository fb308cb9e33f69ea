#pragma once
// The serial devices of this machine: the environment's VELORA_COM<n>, the devices present
// under /dev (USB adapters, then USB modems, then built-in ports), and opening them.

#include <QString>

#include "acquisition/ISerialTransport.h"

namespace velora::platform {

class TermiosDevices final : public acquisition::ISerialDevices {
  public:
    explicit TermiosDevices(QString deviceFolder = QStringLiteral("/dev"));
    QString EnvironmentPath(int comNumber) const override;
    QStringList ExistingDevices() const override;
    acquisition::OpenResult Open(const QString& path) override;

  private:
    QString m_folder;
};

}  // namespace velora::platform
