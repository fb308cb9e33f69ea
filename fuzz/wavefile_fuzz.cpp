// Feeds arbitrary bytes to the WAVE reader: no crash, no hang, no read outside the bytes, no
// undefined behaviour; an accepted file has a rate, a channel count and 1..100050 samples.

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/StoreLimits.h"
#include "files/WaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velora;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const files::LoadedWave w = files::ParseWaveFile(bytes);
    if (!w.Ok) {
        if (w.Error.isEmpty())
            std::abort();
        return 0;
    }
    if (w.Rate == 0 || w.Channels < 1 || w.Samples.empty() ||
        static_cast<int>(w.Samples.size()) > core::SoundCapacity - 2 || w.FramesCut < 0) {
        std::abort();
    }
    return 0;
}
