// Tables of reply handling by catalogue number.

#include "acquisition/ReplyRules.h"
#include "acquisition/TableValues.h"

#include <algorithm>
#include <array>

namespace velora::acquisition {

namespace {

constexpr std::array<std::uint16_t, 5> kFastPolled = {3, 73, 80, 83, 89};
constexpr std::array<std::uint16_t, 15> kSettle50 = {11, 34, 38, 49, 51, 54,  55, 61,
                                                     64, 81, 87, 90, 95, 104, 121};
// The binary frames of 22..26, 56, 75, 76 and 88 may hold the bytes 10 and 13 as values.
constexpr std::array<std::uint16_t, 31> kRaw = {22,  25,  26,  28,  49,  51,  55,  56,  61, 64, 66,
                                                72,  75,  76,  81,  82,  86,  87,  88,  89, 90, 95,
                                                101, 107, 108, 109, 110, 111, 121, 125, 133};

}  // namespace

int PollPauseMs(std::uint16_t apparatusNumber) {
    if (In(kFastPolled, apparatusNumber))
        return 2;
    if (apparatusNumber == 125)
        return 1;
    return 50;
}

int SettlePauseMs(std::uint16_t apparatus) {
    if (In(kSettle50, apparatus))
        return 50;
    if (apparatus == 53 || apparatus == 72)
        return 100;
    if (apparatus == 116)
        return 200;
    return 0;
}

std::int64_t LateByteQuietMs(std::uint16_t apparatus, const core::LineSettings& line,
                             std::int64_t longestGapMs) {
    constexpr std::int64_t kFloorMs = 20;  // below this a busy machine's scheduling looks quiet
    const int bits = 1 + line.DataBits + (line.Parity != 0 ? 1 : 0) + (line.StopBits == 2 ? 2 : 1);
    const std::int64_t tenCharacters =
        line.BaudRate > 0 ? (10LL * bits * 1000 + line.BaudRate - 1) / line.BaudRate : 0;
    return std::max({kFloorMs, static_cast<std::int64_t>(SettlePauseMs(apparatus)), tenCharacters,
                     2 * longestGapMs});
}

bool IsRawInstrument(std::uint16_t apparatus) {
    return In(kRaw, apparatus);
}

int ReplyExceedsLimit(std::uint16_t instrument, std::uint16_t kitReplyLength) {
    switch (instrument) {
        case 11:
        case 38:
            return 7;
        case 54:
            return 6;
        case 85:
        case 91:
            return 0;
        case 89:
        case 101:
            return 13;
        case 90:
        case 121:
        case 131:
            return 4;
        case 104:
            return 8;
        case 125:
            return 14;
        case 133:
            return static_cast<int>(kitReplyLength) - 1;
        case 134:
            return 18;
        default:
            return 1;
    }
}

}  // namespace velora::acquisition
