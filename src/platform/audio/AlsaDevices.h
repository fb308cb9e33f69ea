#pragma once
// The sound card's input and output on one ALSA device, as the programs install them.

#include <QString>

#include "platform/audio/AlsaSoundIn.h"
#include "platform/audio/AlsaSoundOut.h"

namespace velora::platform::audio {

struct AlsaDevices {
    explicit AlsaDevices(const QString& name) : In(name.toStdString()), Out(name.toStdString()) {}
    AlsaSoundIn In;
    AlsaSoundOut Out;
};

}  // namespace velora::platform::audio
