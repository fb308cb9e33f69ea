#pragma once
// The instrument table's rows, in four parts by number (1..35, 36..70, 71..105, 106..), each in a
// file of its own, and what the row files share to write a row briefly. Only the row files and
// InstrumentTable.cpp include this.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "instruments/InstrumentTable.h"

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

// Short names the rows are written with.
using C = Completion;
using Q = RequestStep;
using R = ReceiveKind;
using T = TerminalSendKind;
using F = MenuFamily;
using I = MenuItems;
using P = Preparation;
using namespace std::string_view_literals;

// A row's reading defaults: menu caption, query, x and y name, smallest and default interval.
constexpr ReadingRow Reads(std::string_view caption, std::string_view query, std::string_view x,
                           std::string_view y, double minInterval, double defaultInterval) {
    return {true, caption, query, x, y, minInterval, defaultInterval};
}

}  // namespace velora::instruments::rows
