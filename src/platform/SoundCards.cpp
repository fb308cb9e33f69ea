#include "platform/SoundCards.h"

#include <QFile>

namespace velora::platform {

bool SoundCaptureExists() {
    // One line per PCM device, ending with its directions ("... : playback 1 : capture 1").
    QFile pcm(QStringLiteral("/proc/asound/pcm"));
    if (!pcm.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kLimit = 64 * 1024;
    return pcm.read(kLimit).contains(": capture ");
}

}  // namespace velora::platform
