#pragma once
// The instrument table's rows, in four parts by number (1..35, 36..70, 71..105, 106..), each in a
// file of its own, and what the row files share to write a row briefly. Only the row files and
// InstrumentTable.cpp include this.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "instruments/FunctionEntries.h"
#include "instruments/InstrumentTable.h"
#include "instruments/ProbeHints.h"
#include "instruments/TerminalListings.h"

namespace velora::instruments::rows {

// Part k holds the numbers (k - 1) * PartSize + 1 .. k * PartSize; the last part may be shorter.
inline constexpr int PartSize = 35;
inline constexpr int PartCount = (HighestRow + PartSize - 1) / PartSize;
inline constexpr int LastPartSize = HighestRow - (PartCount - 1) * PartSize;

extern const std::array<InstrumentRow, PartSize> Part1;
extern const std::array<InstrumentRow, PartSize> Part2;
extern const std::array<InstrumentRow, PartSize> Part3;
extern const std::array<InstrumentRow, LastPartSize> Part4;
static_assert(PartCount == 4, "the parts above cover the rows");

// Row i of a part holds the part's first number + i.
constexpr bool InOrder(std::span<const InstrumentRow> part, int first) {
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i].Number != first + static_cast<int>(i))
            return false;
    }
    return true;
}

// A row's probe profile gets its number from the row.
template <std::size_t N>
constexpr std::array<InstrumentRow, N> Numbered(std::array<InstrumentRow, N> part) {
    for (InstrumentRow& row : part) {
        if (row.Probe.Kind != acquisition::ProbeKind::None)
            row.Probe.Number = row.Number;
    }
    return part;
}

// Short names the rows are written with.
using C = Completion;
using Q = RequestStep;
using R = ReceiveKind;
using T = TerminalSendKind;
using F = MenuFamily;
using I = MenuItems;
using P = Preparation;
using K = TerminalReceiveKind;
using namespace std::string_view_literals;

// A row's reading defaults: menu caption, query, x and y name, smallest and default interval.
constexpr ReadingRow Reads(std::string_view caption, std::string_view query, std::string_view x,
                           std::string_view y, double minInterval, double defaultInterval) {
    return {true, caption, query, x, y, minInterval, defaultInterval};
}

// A row's list line (or two): its name(s), supplier mask, subject, and whether the
// two-instrument dialog offers it.
inline constexpr bool kTwo = true;
constexpr ListRow Listed(std::string_view name, std::uint16_t suppliers, std::uint8_t subject,
                         bool twoInstrument = false) {
    return {{name, {}}, suppliers, subject, twoInstrument};
}
constexpr ListRow ListedTwice(std::string_view name, std::string_view other,
                              std::uint16_t suppliers, std::uint8_t subject,
                              bool twoInstrument = false) {
    return {{name, other}, suppliers, subject, twoInstrument};
}

// A row's probe profile: line, modem lines, suffix, terminator, time-out (s), kind, command,
// accepted replies, minimum version, minimum reply length, echo check, memo lines before the
// exchange. The frame-protocol profiles hold the frame's command byte.
using acquisition::ProfileLine;
inline constexpr ProfileLine kNoLine{};
inline constexpr std::uint8_t kDriver = 0;  // modem lines as the driver has them
inline constexpr std::uint8_t kDtrRts = 1;
inline constexpr std::uint8_t kDtr = 2;
inline constexpr acquisition::ProbeKind kStep = acquisition::ProbeKind::Step;
inline constexpr acquisition::ProbeKind kFrame = acquisition::ProbeKind::Frame;
inline constexpr acquisition::ProbeKind kNoCheck = acquisition::ProbeKind::NoCheck;
inline constexpr acquisition::ProbeKind kOwn = acquisition::ProbeKind::Own;
inline constexpr bool kEcho = true;
inline constexpr bool kNoEcho = false;
constexpr acquisition::ProbeProfile Probe(ProfileLine line, std::uint8_t lineControl,
                                          std::string_view suffix, char terminator,
                                          std::uint8_t timeoutSeconds, acquisition::ProbeKind kind,
                                          std::string_view command,
                                          std::array<std::string_view, 4> accepted,
                                          double minVersion, std::uint8_t minReplyLength,
                                          bool echoCheck, std::array<std::string_view, 4> hints) {
// The quirks keep their plain values on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
    return {0,       line,     lineControl, suffix,         terminator, timeoutSeconds, kind,
            command, accepted, minVersion,  minReplyLength, echoCheck,  hints};
#pragma GCC diagnostic pop
}

// A profile with what its instrument's replies need beyond the exchange.
constexpr acquisition::ProbeProfile With(acquisition::ProbeProfile p,
                                         const acquisition::ProbeQuirks& quirks) {
    p.Quirks = quirks;
    return p;
}

}  // namespace velora::instruments::rows
