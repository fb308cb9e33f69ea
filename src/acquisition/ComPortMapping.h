#pragma once
// Which device stands behind COM1..COM8: a COMPORT line of the settings wins, then the
// environment variable VELORA_COM<n>, then the n-th serial device present on the machine.

#include <QString>
#include <QStringList>

namespace velora::acquisition {

// comNumber is 1..8; existing lists the present devices in the order ports take them.
QString ResolveComPath(int comNumber, const QString& configured, const QString& environment,
                       const QStringList& existing);

// Orders device names of one family the way a person counts them: ttyUSB2 before ttyUSB10.
void SortDeviceNames(QStringList& names);

}  // namespace velora::acquisition
