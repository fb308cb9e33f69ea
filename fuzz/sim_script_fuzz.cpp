// Feeds arbitrary bytes to the simulator's script reader, then the same bytes to the script it
// read as requests: nothing may crash or loop, and an accepted script holds only usable values.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "sim/SimScriptReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const auto script = velora::sim::ReadSimScript(text, error);
    if (!script) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    for (const auto& line : script->lines) {
        if (line.baud <= 0 || (line.stopBits != 1 && line.stopBits != 2))
            std::abort();
    }
    for (const auto& frame : script->unsolicited) {
        if (frame.periodMs <= 0 || frame.frames.empty())
            std::abort();
        for (const auto& f : frame.frames) {
            if (f.isEmpty())
                std::abort();
        }
    }
    QByteArray input = text;
    while (const auto request = velora::sim::TakeRequest(*script, input)) {
        if (request->isEmpty())
            std::abort();
        velora::sim::FindRule(*script, *request);
        velora::sim::SwitchedLine(*script, *request);
    }
    return 0;
}
