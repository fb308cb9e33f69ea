// Feeds arbitrary bytes to every reply decoder under a few menu settings: no crash, hang or
// undefined behaviour, and a reading that converts is always finite.
//
// Input: mode, channel, reference intensity byte, then the reply.

#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "acquisition/DecoderTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velora::acquisition;
    if (size < 3)
        return 0;
    InstrumentMenuValues menus;
    menus.Mode = data[0] % 4;
    menus.Channel = data[1] % 16;
    menus.Input = data[1] % 8;
    menus.Quantity = data[1] % 3;
    menus.JenwayModel = (data[0] & 4) != 0 ? 3320 : 3310;
    menus.TemperatureUnit = data[0] >> 4;
    if (data[2] != 0)
        menus.ReferenceIntensity = data[2] - 128.0;
    menus.BuretteDivisor = data[2] % 3;
    const QByteArray reply(reinterpret_cast<const char*>(data + 3),
                           static_cast<qsizetype>(size - 3));
    for (const int number : DecodedNumbers()) {
        for (const bool simulation : {false, true}) {
            const ParsedReading p = ParseReading(number, {reply, menus, simulation}, 3.0);
            if (!p.Failed && (!std::isfinite(p.Value) || !std::isfinite(p.Decoding.PrefixScale)))
                std::abort();
        }
    }
    return 0;
}
