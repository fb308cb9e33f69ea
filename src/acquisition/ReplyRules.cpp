// Reply handling by the instrument table's row of the chosen number.

#include "acquisition/ReplyRules.h"

#include <algorithm>

#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

int PollPauseMs(std::uint16_t apparatusNumber) {
    return instruments::Instrument(apparatusNumber).Reply.PollPauseMs;
}

int SettlePauseMs(std::uint16_t apparatus) {
    return instruments::Instrument(apparatus).Reply.StragglerMs;
}

std::int64_t LateByteQuietMs(std::uint16_t apparatus, const core::LineSettings& line,
                             std::int64_t longestGapMs) {
    constexpr std::int64_t kFloorMs = 20;  // below this a busy machine's scheduling looks quiet
    // Bits per character: a start bit, the data bits, one parity bit when parity is set, and two
    // or one stop bits; 8 data bits, no parity and 1 stop bit give 10.
    const int bits = 1 + line.DataBits + (line.Parity != 0 ? 1 : 0) + (line.StopBits == 2 ? 2 : 1);
    // Rounded up to whole milliseconds: 10 characters of 10 bits at 9600 baud are 100000/9600 ms,
    // which gives 11 ms; a zero baud rate gives 0 instead of dividing by zero.
    const std::int64_t tenCharacters =
        line.BaudRate > 0 ? (10LL * bits * 1000 + line.BaudRate - 1) / line.BaudRate : 0;
    return std::max({kFloorMs, static_cast<std::int64_t>(SettlePauseMs(apparatus)), tenCharacters,
                     2 * longestGapMs});
}

bool IsRawInstrument(std::uint16_t apparatus) {
    return instruments::Instrument(apparatus).Reply.Raw;
}

int ReplyExceedsLimit(std::uint16_t instrument, std::uint16_t kitReplyLength) {
    const int limit = instruments::Instrument(instrument).Reply.ExceedsLimit;
    // The kKitLength marker takes the kit dialog's setting less one, so a setting of 20 gives 19.
    return limit == instruments::kKitLength ? static_cast<int>(kitReplyLength) - 1 : limit;
}

}  // namespace velora::acquisition
