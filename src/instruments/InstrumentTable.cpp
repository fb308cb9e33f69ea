// The instrument table: the row of a number, picked from its part (the rows themselves are in
// the InstrumentRows files), and what the connection probe asks of the instruments.

#include "instruments/InstrumentTable.h"

#include "instruments/InstrumentRows.h"
#include "instruments/ProbeReplies.h"
#include "instruments/ProfileSteps.h"

namespace velora::instruments {

namespace {

constexpr InstrumentRow kNoRow{};

constexpr std::array<std::span<const InstrumentRow>, rows::PartCount> kParts = {
    rows::Part1, rows::Part2, rows::Part3, rows::Part4};

}  // namespace

const ProbeSide& Probing() {
    static constexpr ProbeSide kSide{acquisition::RunProfile, acquisition::NormaliseReply,
                                     acquisition::ProbeVersionOf};
    return kSide;
}

const InstrumentRow& Instrument(int number) {
    if (number < 1 || number > HighestRow)
        return kNoRow;
    const int at = number - 1;
    return kParts[static_cast<std::size_t>(at / rows::PartSize)]
                 [static_cast<std::size_t>(at % rows::PartSize)];
}

}  // namespace velora::instruments
