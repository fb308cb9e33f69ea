#pragma once
// velora-cli sigrok --scan: the devices libsigrok finds, one "device:" line each.

#include <QStringList>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"

namespace velora::instruments {
class SigrokLibrary;
}

namespace velora::cli {

const VerbSpec& SigrokSpec();

// Prints "device: DRIVER VENDOR MODEL CONNECTION CHANNELS" per device found (blanks inside a
// field become "_", an empty field "-", the analog channels joined by ","). Exit 0 with at
// least one device; 1 none found, an unknown driver or a refused option; 2 usage.
expr::VerbOutput RunSigrokVerb(instruments::SigrokLibrary& library, const QStringList& args);

}  // namespace velora::cli
