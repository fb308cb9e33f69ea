#pragma once
// The logging category of the serial layer: warnings by default; with
// QT_LOGGING_RULES="velora.serial.debug=true" every frame is hex-dumped.

#include <QLoggingCategory>

namespace velora::acquisition {
Q_DECLARE_LOGGING_CATEGORY(lcSerial)
}
