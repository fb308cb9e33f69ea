// Device discovery and opening for the serial layer.

#include "platform/serial/TermiosDevices.h"

#include <QDir>
#include <QProcessEnvironment>

#include "acquisition/ComPortMapping.h"
#include "core/IntegerText.h"
#include "platform/serial/TermiosTransport.h"

namespace velora::platform {

TermiosDevices::TermiosDevices(QString deviceFolder) : m_folder(std::move(deviceFolder)) {}

// For example, comNumber 3 reads VELORA_COM3; an unset variable gives an empty string.
QString TermiosDevices::EnvironmentPath(int comNumber) const {
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("VELORA_COM") +
                                                          core::IntegerText(comNumber));
}

QStringList TermiosDevices::ExistingDevices() const {
    const QDir dir(m_folder);
    QStringList all;
    // Family order sets the result order: every ttyUSB path comes before any ttyACM path, which
    // comes before any ttyS path, and each family is sorted on its own.
    for (const char* family : {"ttyUSB*", "ttyACM*", "ttyS*"}) {
        QStringList names = dir.entryList({QString::fromLatin1(family)},
                                          QDir::System | QDir::Files | QDir::NoDotAndDotDot);
        acquisition::SortDeviceNames(names);
        for (const QString& name : names)
            all << dir.filePath(name);
    }
    return all;
}

acquisition::OpenResult TermiosDevices::Open(const QString& path) {
    return TermiosTransport::Open(path);
}

}  // namespace velora::platform
