// Defines the serial layer's logging category.

#include "acquisition/SerialLog.h"

namespace velora::acquisition {
Q_LOGGING_CATEGORY(lcSerial, "velora.serial", QtWarningMsg)
}
