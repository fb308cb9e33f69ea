// The instrument table: the row of a number, picked from its part (the rows themselves are in
// the InstrumentRows files), and what the connection probe asks of the instruments.

#include "instruments/InstrumentTable.h"

#include "acquisition/ApparatusNumbers.h"
#include "instruments/InstrumentRows.h"
#include "instruments/ProbeReplies.h"
#include "instruments/ProfileSteps.h"

namespace velora::instruments {

namespace {

// The row every number outside 1..HighestRow reads; it holds only the members' defaults and is
// never written, so the same reference serves every such caller.
constexpr InstrumentRow kNoRow{};

// Part k - 1 of this array must be the part holding the numbers (k - 1) * PartSize + 1 onward,
// because Instrument picks a part by dividing by PartSize.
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
    // Example: number 139 gives at 138, so part 3 (Part4) and index 33, which is Part4's last
    // entry since LastPartSize is 139 - 105 = 34.
    const int at = number - 1;
    return kParts[static_cast<std::size_t>(at / rows::PartSize)]
                 [static_cast<std::size_t>(at % rows::PartSize)];
}

bool NeedsPort(int number) {
    // The upper bound is apparatus::Highest, not HighestRow, so a number above HighestRow but
    // within it reads the empty row, whose NoPort is false, and needs a port.
    return number >= 1 && number <= acquisition::apparatus::Highest && !Instrument(number).NoPort;
}

const acquisition::ProbeProfile* ProfileOf(int number) {
    const acquisition::ProbeProfile& profile = Instrument(number).Probe;
    // The pointer refers to a row in static storage, so it stays valid for the program's lifetime.
    return profile.Kind != acquisition::ProbeKind::None ? &profile : nullptr;
}

acquisition::FunctionLabelKind FunctionLabelKindOf(int number) {
    // A function set on the instrument takes precedence over any list the row also carries.
    if (Instrument(number).SetOnInstrument)
        return acquisition::FunctionLabelKind::SetOnInstrument;
    return FunctionListOf(number) != nullptr ? acquisition::FunctionLabelKind::List
                                             : acquisition::FunctionLabelKind::Hidden;
}

const acquisition::FunctionList* FunctionListOf(int number) {
    const InstrumentRow& row = Instrument(number);
    return row.Functions.Entries.empty() ? nullptr : &row.Functions;
}

const acquisition::FunctionEntry* FunctionEntryOf(int number, int entry) {
    const acquisition::FunctionList* list = FunctionListOf(number);
    if (list == nullptr || entry < 0 || entry >= static_cast<int>(list->Entries.size()))
        return nullptr;
    return &list->Entries[static_cast<std::size_t>(entry)];
}

}  // namespace velora::instruments
