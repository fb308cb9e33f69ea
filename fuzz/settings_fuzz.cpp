// Feeds arbitrary bytes to the settings reader: it must never crash, and whatever it accepts
// must leave the settings inside their ranges.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/Settings.h"
#include "files/SettingsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velora::core::Settings settings;
    velora::files::ApplySettingsText(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
        settings);
    if (settings.ApparatusListView < 1 || settings.ApparatusListView > 8)
        std::abort();
    if (settings.DefaultApparatus > velora::core::ApparatusNumberLimit)
        std::abort();
    if (settings.ListSeparator == settings.DecimalSeparator)
        std::abort();
    for (int k = 1; k <= velora::core::ComPortCount; ++k) {
        if (settings.ScanRange[k] > 1)
            std::abort();
    }
    return 0;
}
