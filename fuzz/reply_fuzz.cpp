// Feeds arbitrary instrument bytes, in arbitrary chunks, to the reply collector under an
// arbitrary instrument rule: it must never crash, a raw instrument's reply must be exactly the
// bytes received, and any other reply exactly those bytes without line ends (and without the
// terminator unless it is ETX or 'm').
//
// Input: apparatus (2 bytes), terminator, count setting, then chunks of [length byte, bytes].

#include <QByteArray>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "acquisition/ReplyCollector.h"
#include "acquisition/ReplyRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velora::acquisition;
    if (size < 4)
        return 0;
    ReplyRule rule;
    rule.apparatus = static_cast<std::uint16_t>((data[0] | data[1] << 8) % 200);
    rule.terminator = static_cast<char>(data[2]);
    rule.expectedReplyLength = data[3];
    rule.kitReplyLength = data[3];
    rule.expectedLineCount = static_cast<std::uint16_t>(data[3] % 16);
    ReplyCollector collector(rule);

    const bool raw = IsRawInstrument(rule.apparatus);
    const bool keepTerminator = rule.terminator == '\x03' || rule.terminator == 'm';
    QByteArray expected;
    std::size_t at = 4;
    while (at < size) {
        const std::size_t length = std::min<std::size_t>(
            {static_cast<std::size_t>(data[at]), size - at - 1, std::size_t{ReplyChunkLimit}});
        const std::span<const std::uint8_t> chunk(data + at + 1, length);
        at += 1 + length;
        collector.AddChunk(chunk);
        for (const std::uint8_t b : chunk) {
            const char c = static_cast<char>(b);
            const bool dropped =
                c == '\r' || c == '\n' || (c == rule.terminator && !keepTerminator);
            if (raw || !dropped)
                expected.append(c);
        }
        if (collector.Reply() != expected)
            std::abort();
    }
    return 0;
}
