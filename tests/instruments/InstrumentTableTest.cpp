// The instrument table's invariants: for every property, the numbers whose rows have it, as the
// instruments' protocols ask for them.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include <QString>

#include "core/Codes.h"
#include "instruments/DecoderFunctions.h"
#include "instruments/InstrumentTable.h"

namespace velora::instruments {
namespace {

// Calls the predicate on the row that Instrument gives for each number from 0 to 198 and collects
// the numbers where it holds. Because the result is an ordered set, an expected set may be written
// in any order. Numbers that read as the empty row only show up if the predicate also holds for
// the empty row, so each predicate tested here must be false for that row.
std::set<int> Where(const std::function<bool(const InstrumentRow&)>& has) {
    // Ordered, so an equality check against a hand-written set ignores the order the numbers were
    // listed in and any repeats.
    std::set<int> numbers;
    // The scan runs past the highest row on purpose, so any stray value in a high, unused number
    // would be caught.
    for (int n = 0; n <= 198; ++n) {
        if (has(Instrument(n)))
            numbers.insert(n);
    }
    // For example, a predicate true only for rows 89 and 115 returns {89, 115}, whatever order the
    // rows were visited in.
    return numbers;
}

// Maps each number from 0 to 198 to its value, but only where the value differs from plain, so an
// expected map lists the exceptions alone. plain must be the value the empty row reads. For
// example, with PollPauseMs and plain 50, row 3 giving 2 is recorded as {3, 2}, while every row
// giving 50 is left out.
std::map<int, int> ValuesOf(const std::function<int(const InstrumentRow&)>& value, int plain) {
    // Keyed by number, so two maps compare equal only when they hold the same numbers with the
    // same values.
    std::map<int, int> values;
    // Scans the same span as Where, 0 to 198, so empty rows past the table count as well.
    for (int n = 0; n <= 198; ++n) {
        // The initializer reads each row's value once, then compares that value with the common
        // one.
        if (const int v = value(Instrument(n)); v != plain)
            values[n] = v;
    }
    // A row whose value equals plain is missing here in the same way as a row that was never
    // scanned.
    return values;
}

// Checks that each row from 1 to HighestRow stores its own number, and that the numbers outside
// that span, or left unused inside it, answer with the empty row. That row has Number 0, no
// reading, no profile, no decoder and no start step, the common reply settings, and typed terminal
// sending.
TEST(InstrumentTableTest, EveryRowHoldsItsNumberAndOthersReadTheEmptyRow) {
    // Rows inside the table must carry their own index, so code that reads Number from a row gets
    // back the number it asked for.
    for (int n = 1; n <= HighestRow; ++n)
        EXPECT_EQ(Instrument(n).Number, n);
    // The sigrok device's row only lists it: for the serial engine it is the empty row.
    for (const int n : {-1, 0, 139, 140, 198, 255, 256, 1000}) {
        // Adds n to the message of any failure inside this loop, so a failing number can be told
        // apart from the others checked by the same lines.
        SCOPED_TRACE(n);
        // The test requires Instrument to return a valid row even for -1 and 1000. Numbers outside
        // the table must not index past it.
        const InstrumentRow& row = Instrument(n);
        // Of the numbers listed here, only 139 keeps its number while reading as empty in every
        // other field; the rest, 0 included, give Number 0.
        EXPECT_EQ(row.Number, n == 139 ? 139 : 0);
        EXPECT_FALSE(row.Reading.Given);
        // ProfileOf takes the number itself rather than the row, and must return null for every
        // empty number as well.
        EXPECT_EQ(ProfileOf(n), nullptr);
        EXPECT_EQ(row.Decode, nullptr);
        EXPECT_EQ(row.Start, nullptr);
        // The values checked in this and the next line are the plain values later passed to
        // ValuesOf: ExceedsLimit 1 and PollPauseMs 50.
        EXPECT_EQ(row.Reply.ExceedsLimit, 1);
        EXPECT_EQ(row.Reply.PollPauseMs, 50);
        // Later tests pass 0 as the plain terminal value, and rows 140 to 198 read as empty, so
        // those tests only pass if Typed converts to 0.
        EXPECT_EQ(row.Terminal, TerminalSendKind::Typed);
    }
}

// The main window and the titration name three numbers themselves (the core reads no table):
// each is the row that brings the protocol behind the commands it shows.
TEST(InstrumentTableTest, TheNumbersTheCoreNamesAreTheirInstrumentsRows) {
    // Compares function addresses, so this passes only if the row names that very decoder, not
    // just one that behaves the same way.
    EXPECT_EQ(Instrument(core::AutoburetteNumber).Decode, &decoders::Burette);
    // The same number must also select the burette's dose sending in the terminal, matching its
    // decoder.
    EXPECT_EQ(Instrument(core::AutoburetteNumber).Terminal, TerminalSendKind::BuretteDose);
    EXPECT_EQ(Instrument(core::LuminometerNumber).Decode, &decoders::Luminometer);
    // The sound card is recognised by its menu family, not by a decoder.
    EXPECT_EQ(Instrument(core::SoundCardNumber).Menu.Family, MenuFamily::SoundCard);
}

// Each case pairs a pointer to one bool member of ReplyRow with the exact set of numbers whose
// rows have it set. A number set by mistake, or one missing, fails the comparison.
TEST(InstrumentTableTest, ReplyFlagsByNumber) {
    using Flag = bool ReplyRow::*;
    // Flags are independent, so one number may appear under several of them, as 89 does under
    // Flush, NoQuery, ArrivalStamp, Raw and FlushUntilQuiet.
    const std::vector<std::pair<Flag, std::set<int>>> cases = {
        {&ReplyRow::Flush,
         {9,  11, 12, 28, 29, 31, 34, 38, 41, 42,  45,  46,  47,  49,  51,  53,  55,  58, 64,
          65, 70, 72, 80, 81, 83, 89, 90, 95, 101, 104, 106, 108, 115, 121, 126, 134, 135}},
        {&ReplyRow::NoQuery, {31, 49, 51, 55, 58, 65, 85, 89, 101, 115}},
        {&ReplyRow::ArrivalStamp, {89, 115}},
        {&ReplyRow::ReRead, {31, 49, 55, 58, 65}},
        {&ReplyRow::SecondValue, {11, 31, 64, 65, 67, 68, 70, 81, 107, 110, 115, 119, 123}},
        {&ReplyRow::ThirdValue, {119}},
        // The binary frames of 22..26, 56, 75, 76 and 88 may hold the bytes 10 and 13.
        {&ReplyRow::Raw, {22, 25, 26, 28, 49, 51, 55,  56,  61,  64,  66,  72,  75,  76,  81, 82,
                          86, 87, 88, 89, 90, 95, 101, 107, 108, 109, 110, 111, 121, 125, 133}},
        {&ReplyRow::CountDifference, {137}},
        {&ReplyRow::NoAveraging, {137}},
        {&ReplyRow::Padded, {41, 42, 45, 46, 47, 48}},
        {&ReplyRow::FlushUntilQuiet, {89}},
    };
    // The lambda copies the member pointer and reads it through r.Reply.*flag. On a failure, gtest
    // prints both sets, which shows the extra or missing number.
    for (const auto& [flag, numbers] : cases)
        EXPECT_EQ(Where([flag](const InstrumentRow& r) { return r.Reply.*flag; }), numbers);
}

// Times in milliseconds are compared against plain 0, the poll pause against 50 and the exceed
// limit against 1, matching what the empty row reads.
TEST(InstrumentTableTest, ReplyTimesAndLimitsByNumber) {
    // Only rows with a read settle time other than 0 are listed. Most are 10, with 11, 64 and 72
    // longer.
    const std::map<int, int> readSettle = {{11, 100}, {22, 10}, {25, 10}, {26, 10}, {47, 10},
                                           {49, 10},  {51, 10}, {55, 10}, {56, 10}, {64, 100},
                                           {72, 110}, {75, 10}, {76, 10}, {81, 10}};
    // An unlisted row with a nonzero ReadSettleMs would show up as an extra entry and fail the
    // test.
    EXPECT_EQ(ValuesOf([](const InstrumentRow& r) { return r.Reply.ReadSettleMs; }, 0), readSettle);
    // Not const, because the loop below adds the common 50 ms entries to the three that differ.
    std::map<int, int> straggler = {{53, 100}, {72, 100}, {116, 200}};
    // Fifteen numbers share 50 ms, so they are filled in by a loop rather than written out one
    // pair at a time.
    for (const int n : {11, 34, 38, 49, 51, 54, 55, 61, 64, 81, 87, 90, 95, 104, 121})
        straggler[n] = 50;
    // The finished map holds eighteen entries, the three from the braces plus the fifteen from the
    // loop.
    EXPECT_EQ(ValuesOf([](const InstrumentRow& r) { return r.Reply.StragglerMs; }, 0), straggler);
    // Only two rows wait late before flushing, with 5 and 10 ms.
    EXPECT_EQ(ValuesOf([](const InstrumentRow& r) { return r.Reply.FlushLateMs; }, 0),
              (std::map<int, int>{{115, 5}, {116, 10}}));
    // Two rows pause 100 ms while counting; every other row reads 0.
    EXPECT_EQ(ValuesOf([](const InstrumentRow& r) { return r.Reply.CountPauseMs; }, 0),
              (std::map<int, int>{{23, 100}, {98, 100}}));
    // The common pause is 50, so only shorter pauses appear here: 2 ms for five rows and 1 ms for
    // row 125.
    const std::map<int, int> poll = {{3, 2}, {73, 2}, {80, 2}, {83, 2}, {89, 2}, {125, 1}};
    // Passing 50 as plain matches the empty row's PollPauseMs, so numbers past the table stay out
    // of the result.
    EXPECT_EQ(ValuesOf([](const InstrumentRow& r) { return r.Reply.PollPauseMs; }, 50), poll);
    // Both 85 and 91 set 0, which counts as a difference here because the plain value is 1.
    const std::map<int, int> exceeds = {{11, 7},  {38, 7},   {54, 6},   {85, 0},          {91, 0},
                                        {89, 13}, {101, 13}, {90, 4},   {121, 4},         {131, 4},
                                        {104, 8}, {125, 14}, {134, 18}, {133, kKitLength}};
    // Row 133 is expected to equal kKitLength, so changing that constant needs no edit here.
    EXPECT_EQ(ValuesOf([](const InstrumentRow& r) { return r.Reply.ExceedsLimit; }, 1), exceeds);
}

// Each number is mapped to its completion mode and length. A row counts as special when its mode
// is not Terminator or its length is not 0.
TEST(InstrumentTableTest, CompletionRulesByNumber) {
    using C = Completion;
    // For example, 28 appears with LineFeeds and length 0 because its mode differs, while a row
    // set to Terminator with a nonzero length would appear because of the length.
    const std::map<int, std::pair<C, int>> rules = {
        {11, {C::TerminatorAndOver, 18}},
        {22, {C::TerminatorAndOver, 4}},
        {25, {C::TerminatorAndOver, 4}},
        {26, {C::TerminatorAndOver, 4}},
        {75, {C::TerminatorAndOver, 4}},
        {56, {C::TerminatorAndOver, 2}},
        {76, {C::TerminatorAndOver, 2}},
        {88, {C::TerminatorAndOver, 2}},
        {64, {C::TerminatorAndOverAtCr, 6}},
        {116, {C::TerminatorAndOver, 10}},
        {134, {C::TerminatorAndOver, 14}},
        {28, {C::LineFeeds, 0}},
        {29, {C::LineFeeds, 0}},
        {86, {C::Length, 10}},
        {89, {C::Length, 14}},
        {101, {C::Length, 14}},
        {131, {C::Length, 5}},
        {107, {C::ExpectedLength, 0}},
        {108, {C::ExpectedLength, 0}},
        {109, {C::ExpectedLength, 0}},
        {110, {C::ExpectedLength, 0}},
        {133, {C::KitLength, 0}},
    };
    // Built by scanning rather than with ValuesOf, since the common case is a pair of two fields,
    // not one int.
    std::map<int, std::pair<C, int>> found;
    for (int n = 0; n <= 198; ++n) {
        // Held by reference, since only two fields are read from each row.
        const ReplyRow& r = Instrument(n).Reply;
        // Either field differing is enough to record the row, so a mode change with length 0 is
        // not missed.
        if (r.Complete != C::Terminator || r.CompleteLength != 0)
            found[n] = {r.Complete, r.CompleteLength};
    }
    // Both maps must match in numbers, modes and lengths alike.
    EXPECT_EQ(found, rules);
}

// Enums are cast to int so ValuesOf can compare them against plain 0. This requires the default
// enumerator of each enum to convert to 0, which is what the empty rows read.
TEST(InstrumentTableTest, RequestsTerminalPlansAndSeveralIntervalsByNumber) {
    using Q = RequestStep;
    // The int casts here must match the casts in the lambda below, or the map entries would not
    // compare equal.
    const std::map<int, int> requests = {{34, int(Q::EnqHandshake)}, {55, int(Q::PhtmFrame)},
                                         {85, int(Q::BuretteBlock)}, {101, int(Q::MetraHit)},
                                         {108, int(Q::BlankFirst)},  {135, int(Q::TakeLateReply)}};
    // Every number not listed must have the zero request step.
    EXPECT_EQ(ValuesOf([](const InstrumentRow& r) { return int(r.Request); }, 0), requests);
    const std::map<int, int> receives = {{85, int(ReceiveKind::Collected)},
                                         {91, int(ReceiveKind::UvMiniBlocks)}};
    // Only 85 and 91 receive in a special way; every other row uses the zero kind.
    EXPECT_EQ(ValuesOf([](const InstrumentRow& r) { return int(r.Receive); }, 0), receives);
    using T = TerminalSendKind;
    // Not const, because the five rows that share ProtocolQuery are added by the loop below.
    std::map<int, int> terminal = {
        {34, int(T::EnqThenTyped)},     {66, int(T::WakeThenTyped)},  {82, int(T::WakeThenTyped)},
        {72, int(T::ProtocolAll)},      {75, int(T::FlushThenBlank)}, {84, int(T::MultilogRequest)},
        {85, int(T::BuretteDose)},      {86, int(T::EcologRequest)},  {91, int(T::UvMiniBlocks)},
        {101, int(T::MetraHitRequest)}, {122, int(T::LabReset)},      {125, int(T::FramedText)},
        {131, int(T::UvCommand)},       {133, int(T::KitCommand)}};
    // These five rows all send their protocol's query from the terminal.
    for (const int n : {49, 55, 81, 87, 95})
        terminal[n] = int(T::ProtocolQuery);
    // The terminal send kind is compared here in full, so a new row with a non-typed send must be
    // listed.
    EXPECT_EQ(ValuesOf([](const InstrumentRow& r) { return int(r.Terminal); }, 0), terminal);
    // Doubles are stored as found and compared exactly; the expected 5.0, 0.25 and 1.0 are exact
    // in binary, so no rounding enters.
    std::map<int, double> several;
    for (int n = 0; n <= 198; ++n) {
        // A negative value means the row sets no interval, while 0.0 would still count as set
        // because of the greater-or-equal test.
        if (Instrument(n).SeveralMinInterval >= 0.0)
            several[n] = Instrument(n).SeveralMinInterval;
    }
    // Only three rows give an interval for several readings.
    EXPECT_EQ(several, (std::map<int, double>{{8, 5.0}, {25, 0.25}, {33, 1.0}}));
}

// The terminal window's own handling: the burette's one reply, the two streamed listings, the
// meters whose lines it tidies, the counter whose dialog replies are decoded.
TEST(InstrumentTableTest, TerminalHandlingByNumber) {
    using K = TerminalReceiveKind;
    // Only three rows have their own terminal receive kind: 85 expects one reply, and 71 and 112
    // stream a listing.
    EXPECT_EQ(ValuesOf([](const InstrumentRow& r) { return int(r.Term.Receive); }, 0),
              (std::map<int, int>{
                  {85, int(K::OneReply)}, {71, int(K::Listing)}, {112, int(K::Listing)}}));
    // The listing pauses belong to the same two listing rows, with 200 and 100 ms.
    EXPECT_EQ(ValuesOf([](const InstrumentRow& r) { return int(r.Term.ListingPauseMs); }, 0),
              (std::map<int, int>{{71, 200}, {112, 100}}));
    // Tidy and TidyRest are function pointers, so a null pointer means the row has no tidying.
    EXPECT_EQ(Where([](const InstrumentRow& r) { return r.Term.Tidy != nullptr; }),
              (std::set<int>{44, 112}));
    // Only 44 tidies the rest, so 112 tidies its lines without tidying a rest.
    EXPECT_EQ(Where([](const InstrumentRow& r) { return r.Term.TidyRest != nullptr; }),
              (std::set<int>{44}));
    // Only 72 has a block handler in the terminal.
    EXPECT_EQ(Where([](const InstrumentRow& r) { return r.Term.Block != nullptr; }),
              (std::set<int>{72}));
    EXPECT_EQ(Where([](const InstrumentRow& r) { return r.Term.LineFeedEnds; }),
              (std::set<int>{74}));
    // Only 51 decodes the replies in its dialog.
    EXPECT_EQ(Where([](const InstrumentRow& r) { return r.Term.DialogDecodes; }),
              (std::set<int>{51}));
    // The common copy separator is ';', passed as the plain value. Only 71 uses ',' instead.
    EXPECT_EQ(ValuesOf([](const InstrumentRow& r) { return int(r.Term.CopyField); }, ';'),
              (std::map<int, int>{{71, ','}}));
    EXPECT_EQ(Where([](const InstrumentRow& r) { return r.Term.ListingOnly; }),
              (std::set<int>{112}));
    // The set check finds which rows have an open command, and the next line checks the text of
    // the only one.
    EXPECT_EQ(Where([](const InstrumentRow& r) { return !r.Term.OpenCommand.empty(); }),
              (std::set<int>{70}));
    EXPECT_EQ(Instrument(70).Term.OpenCommand, "C");
    // Only 93 shows the DTR box in the terminal.
    EXPECT_EQ(Where([](const InstrumentRow& r) { return r.Term.DtrBox; }), (std::set<int>{93}));
    // The meter that only lists is "chosen" rather than "connected".
    EXPECT_EQ(Where([](const InstrumentRow& r) { return r.ChosenText != nullptr; }),
              (std::set<int>{112}));
}

// Checks each group's decoder against the decoder of the group's first member. Groups are not
// compared with one another. `<< n` adds the number to a failure message.
TEST(InstrumentTableTest, DecodersStartStepsAndFunctionLabelsByNumber) {
    // Instruments that share a protocol share its decoder.
    for (const auto& group : std::vector<std::vector<int>>{{22, 25, 26, 75},
                                                           {49, 51, 55, 72, 81, 95},
                                                           {107, 108, 109, 110},
                                                           {41, 42, 45, 46},
                                                           {115, 116}}) {
        // The first member is compared with itself, which always passes, so each group really
        // tests its other members.
        for (const int n : group)
            EXPECT_EQ(Instrument(n).Decode, Instrument(group.front()).Decode) << n;
    }
    // Listed in no particular order; the set sorts the numbers and absorbs any repeats before the
    // comparison.
    std::set<int> started;
    for (const int n :
         {22,  25,  26, 75,  2,   17,  3,   12,  97,  106, 20,  74,  101, 33,  9,  27,
          30,  36,  43, 69,  21,  92,  99,  134, 10,  38,  13,  105, 85,  55,  56, 108,
          130, 137, 28, 77,  135, 136, 133, 124, 73,  8,   23,  39,  14,  18,  19, 98,
          100, 51,  11, 41,  42,  45,  46,  70,  110, 115, 123, 31,  58,  64,  65, 88,
          107, 109, 89, 118, 120, 62,  67,  68,  96,  128, 129, 138, 34,  57,  59, 91,
          80,  83,  90, 121, 114, 52,  53,  54,  79,  104, 113, 126, 127, 131, 29, 66,
          82,  117, 72, 6,   15,  40,  81,  84,  86,  93,  94,  102, 103, 119})
        started.insert(n);
    // Every number with a start step must be in the list, and every listed number must have one.
    EXPECT_EQ(Where([](const InstrumentRow& r) { return r.Start != nullptr; }), started);
    // The same first-member comparison as for the decoders, here for start steps. Numbers that
    // start alone appear in no group.
    for (const auto& group : std::vector<std::vector<int>>{
             {9, 27, 30, 36, 43, 69, 21, 92, 99, 134},
             {8, 23, 39, 14, 18, 19, 98, 100, 51},
             {11, 41, 42, 45, 46, 70, 110, 115, 123},
             {34, 57, 59, 91, 80, 83, 90, 121, 114, 52, 53, 54, 79, 104, 113, 126, 127, 131},
             {93, 94, 102, 103}}) {
        // Two rows in a group whose start pointers are both null would also pass here; the set
        // check above rules that out for these numbers.
        for (const int n : group)
            EXPECT_EQ(Instrument(n).Start, Instrument(group.front()).Start) << n;
    }
    // Lists the rows whose settings are made on the instrument itself.
    EXPECT_EQ(Where([](const InstrumentRow& r) { return r.SetOnInstrument; }),
              (std::set<int>{2,  12, 17, 22, 25, 26, 31,  62,  64,  67,  68,
                             74, 75, 89, 95, 96, 97, 124, 128, 129, 136, 138}));
}

TEST(InstrumentTableTest, PreparationsLogsRunsAndLabsByNumber) {
    using P = Preparation;
    // Preparation is cast to int and compared against plain 0, so unnamed rows must hold the zero
    // enumerator.
    EXPECT_EQ(ValuesOf([](const InstrumentRow& r) { return int(r.Prepare); }, 0),
              (std::map<int, int>{{22, int(P::ModeNamesQuantity)},
                                  {25, int(P::ModeNamesQuantity)},
                                  {26, int(P::ModeNamesQuantity)},
                                  {29, int(P::IntegrationInterval)},
                                  {75, int(P::ModeNamesQuantity)},
                                  {85, int(P::DoseInterval)},
                                  {118, int(P::ReportedRange)},
                                  {120, int(P::ReportedRange)},
                                  {136, int(P::ActiveFunction)}}));
    // The common log poll is 200 ms, and eight rows poll more slowly.
    EXPECT_EQ(ValuesOf([](const InstrumentRow& r) { return r.Log.PollMs; }, 200),
              (std::map<int, int>{{25, 1200},
                                  {26, 1200},
                                  {56, 1200},
                                  {57, 600},
                                  {59, 1200},
                                  {76, 1200},
                                  {78, 2200},
                                  {88, 1200}}));
    // RangeScale sits on the reply row and is a pointer. Only 95 has one.
    EXPECT_EQ(Where([](const InstrumentRow& r) { return r.Reply.RangeScale != nullptr; }),
              std::set<int>{95});
    // Only 78 gives up on an empty log.
    EXPECT_EQ(Where([](const InstrumentRow& r) { return r.Log.GivesUpEmpty; }), std::set<int>{78});
    // The run flags below are each checked as the exact set of numbers that have them.
    EXPECT_EQ(Where([](const InstrumentRow& r) { return r.Run.QuietLineLoss; }),
              (std::set<int>{55, 60, 80, 102, 103}));
    EXPECT_EQ(Where([](const InstrumentRow& r) { return r.Run.QuietEnd; }),
              (std::set<int>{66, 82}));
    EXPECT_EQ(Where([](const InstrumentRow& r) { return r.Run.PulleyAxes; }),
              (std::set<int>{3, 50}));
    // Only two rows log a field other than the zero kind: a wavelength for 91 and a dose for 124.
    EXPECT_EQ(ValuesOf([](const InstrumentRow& r) { return int(r.Run.Field); }, 0),
              (std::map<int, int>{{91, int(RunField::Wavelength)}, {124, int(RunField::Dose)}}));
    // LabModel is a null-terminated UTF-16 pointer, where null means no model. Each model is
    // converted to QString so the text is compared, not the address.
    std::map<int, QString> labs;
    for (int n = 0; n <= 198; ++n) {
        // The if-initializer both tests the pointer for null and keeps it for the conversion.
        if (const char16_t* model = Instrument(n).LabModel)
            labs[n] = QString::fromUtf16(model);
    }
    // Exactly four rows name a model.
    EXPECT_EQ(labs, (std::map<int, QString>{{93, QStringLiteral("CBL")},
                                            {94, QStringLiteral("CBR")},
                                            {102, QStringLiteral("LabPro")},
                                            {103, QStringLiteral("CBL 2")}}));
}

// Rows with a menu family must keep Items at Panel. Rows without a family that still differ from
// Panel are collected and compared with the list built below.
TEST(InstrumentTableTest, MenuItemsWithoutAFamilyByNumber) {
    using I = MenuItems;
    // Built in groups by item kind, so each number should be assigned once; a number assigned
    // twice would keep only its last kind.
    std::map<int, int> items;
    for (const int n :
         {2,  3,  9,  10, 11, 12, 13, 17, 21,  22,  27,  30,  31,  36,  38,  43,  58,  65,
          69, 74, 75, 77, 89, 92, 97, 99, 105, 106, 115, 118, 119, 120, 123, 125, 134, 135})
        items[n] = int(I::NoMultiTable);
    for (const int n : {41, 42, 45, 46, 47, 48})
        items[n] = int(I::TerminalMeter);
    // 70 alone combines the terminal with having no multi-table.
    items[70] = int(I::TerminalNoMultiTable);
    for (const int n : {44, 116})
        items[n] = int(I::NoMeasuring);
    for (const int n : {71, 112})
        items[n] = int(I::TerminalOnly);
    // These rows are left alone by the menu code.
    for (const int n : {1, 7, 32, 73, 101})
        items[n] = int(I::LeftAlone);
    // Unlike ValuesOf, this scan stops at HighestRow, since rows past the table have no family and
    // Panel.
    std::map<int, int> found;
    // Starts at 1, so number 0 is not checked here.
    for (int n = 1; n <= HighestRow; ++n) {
        // Held by reference, as both conditions below read it.
        const MenuRow& m = Instrument(n).Menu;
        // A row with no family and Panel items is plain and left out.
        if (m.Family == MenuFamily::None && m.Items != I::Panel)
            found[n] = int(m.Items);
        // Checked per row, so a failure names the number of the family row that changed its items.
        if (m.Family != MenuFamily::None) {
            EXPECT_EQ(m.Items, I::Panel) << n;  // a family brings its own items
        }
    }
    // Compares the no-family exceptions as a whole.
    EXPECT_EQ(found, items);
    // Five rows keep their own clock in the menu.
    EXPECT_EQ(Where([](const InstrumentRow& r) { return r.Menu.OwnClock; }),
              (std::set<int>{14, 18, 19, 51, 100}));
    // The continuous view is enabled exactly for the rows in this set; any other row must have it
    // off.
    EXPECT_EQ(Where([](const InstrumentRow& r) { return r.Menu.ViewContinuous; }),
              (std::set<int>{1,  2,  7,  9,  10, 11, 12,  13,  17,  21,  22,  27,  30, 31, 33,
                             36, 38, 41, 42, 43, 45, 46,  47,  48,  58,  65,  69,  70, 73, 74,
                             75, 77, 89, 92, 97, 99, 101, 105, 106, 118, 120, 125, 134}));
}

// What connecting each instrument sets before the probe, by property: the menu captions a row
// gives, its query, the axis names and the intervals. Numbers not named keep the common value.
TEST(InstrumentTableTest, ReadingDefaultsByNumber) {
    // Copies a string_view into a std::string, so the map keys own their text and compare by
    // content.
    auto text = [](std::string_view v) { return std::string(v); };
    // Collects the numbers whose reading row is given; it is compared with every table number
    // except 132 and 139.
    std::set<int> given;
    std::map<int, std::string> captions;
    // Each query or axis name maps to the set of numbers that use it, so a text shared by several
    // rows appears once with all its numbers.
    std::map<std::string, std::set<int>> queries, xNames, yNames;
    // Keyed by the pair (minimum interval, default interval), compared exactly as doubles.
    std::map<std::pair<double, double>, std::set<int>> intervals;
    // Scans 0 to 198 like the helpers, so empty rows past the table are checked too.
    for (int n = 0; n <= 198; ++n) {
        const ReadingRow& r = Instrument(n).Reading;
        // Rows without a reading, including the empty row and 132 and 139, add nothing to any of
        // the maps.
        if (!r.Given)
            continue;
        // Recorded before the field checks, so a given row with every field at its common value
        // still counts here.
        given.insert(n);
        // An empty caption counts as none, so only rows that give a menu caption are listed.
        if (!r.Caption.empty())
            captions[n] = text(r.Caption);
        if (!r.Query.empty())
            queries[text(r.Query)].insert(n);
        // The common x name is "t/s". Any other, the empty string included, is recorded, which is
        // why "" appears as a key below.
        if (r.XName != "t/s")
            xNames[text(r.XName)].insert(n);
        // Unlike the x name, the y name has no common text; it is recorded whenever it is
        // non-empty.
        if (!r.YName.empty())
            yNames[text(r.YName)].insert(n);
        // A row is recorded when either interval differs from 1.0, so (0.5, 1.0) appears but (1.0,
        // 1.0) does not.
        if (r.MinInterval != 1.0 || r.DefaultInterval != 1.0)
            intervals[{r.MinInterval, r.DefaultInterval}].insert(n);
    }
    // The expected set of given rows, built from the table's span rather than written out.
    std::set<int> all;
    for (int n = 1; n <= HighestRow; ++n) {
        // 132 asks nothing and sets nothing; the sigrok devices are read by libsigrok.
        if (n != 132 && n != 139)
            all.insert(n);
    }
    // Fails if a row in the span has no reading, or if a number outside it has one.
    EXPECT_EQ(given, all);
    // In Qt text, '&' marks the following letter as the shortcut, and "&&" shows a single
    // ampersand, so "A&&&D" shows one '&' and then underlines D.
    EXPECT_EQ(captions, (std::map<int, std::string>{{8, "&MC24E counter"},
                                                    {9, "&BOSCH"},
                                                    {10, "&Mettler"},
                                                    {13, "&Sartorius"},
                                                    {15, "F&unction generator"},
                                                    {20, "&consort P601"},
                                                    {21, "&Kern PB"},
                                                    {22, "&elma 2730"},
                                                    {23, "&MC24 Counter"},
                                                    {25, "&elma 2732"},
                                                    {26, "&tES 2732"},
                                                    {27, "A&&&D vægte"},
                                                    {28, "&lambda 2"},
                                                    {29, "&bioOrbit"},
                                                    {30, "&Mettler"},
                                                    {31, "&DO-5510"},
                                                    {33, "&Keithley 2000"},
                                                    {36, "&BOSCH SAE"},
                                                    {37, "&2001 timer"},
                                                    {38, "&Shenko Vibra"},
                                                    {43, "&Mettler"},
                                                    {49, "&pTM100"},
                                                    {50, "to-&vejs pulley"},
                                                    {51, "RM400 &counter"},
                                                    {52, "&ultrospec II"},
                                                    {57, "&ultrospec 3000"},
                                                    {58, "&Light Meter"},
                                                    {59, "&jenway"},
                                                    {63, "&hameg 8130"},
                                                    {64, "fl&uke 867"},
                                                    {65, "A&M-4204"},
                                                    {66, "&hameg HM407"},
                                                    {69, "A&&&D vægte"},
                                                    {71, "wpa lightwave"},
                                                    {72, "&eNG110"},
                                                    {73, "&DMG multimeter"},
                                                    {74, "&Prema 5017"},
                                                    {76, "&TES-1352"},
                                                    {77, "&Bell 5080"},
                                                    {79, "&jenway 6300"},
                                                    {80, "&cecil 1000"},
                                                    {81, "f&NG120"},
                                                    {82, "&hameg HM1507"},
                                                    {83, "&cecil 2000/3000"},
                                                    {84, "&multilog"},
                                                    {85, "&abu 93"},
                                                    {86, "&ecolog"},
                                                    {87, "&cNT Counter"},
                                                    {91, "&UV mini1240"},
                                                    {92, "&Kern EW"},
                                                    {93, "&cbl"},
                                                    {94, "&cbr"},
                                                    {98, "&2002 timer"},
                                                    {99, "&Kern 440"},
                                                    {105, "A&cculab"},
                                                    {106, "&MAS-345"},
                                                    {107, "&TES-1361 Hygrometer"},
                                                    {108, "&TES-1336 Lysmåler"},
                                                    {109, "&TES-1353 lydmåler"},
                                                    {110, "&TES-1380 pH-meter"},
                                                    {112, "&IONcheck"},
                                                    {113, "&jenway 6305"},
                                                    {114, "&Hitachi u-1100"},
                                                    {117, "&hameg HM205-3"},
                                                    {118, "V&C506"},
                                                    {119, "A&DP 220"},
                                                    {120, "&Protek 506"},
                                                    {123, "&consort C831"},
                                                    {125, "TECPEL 331"},
                                                    {134, "&Kern EG"}}));
    // Queries are compared as raw bytes. Row 125's query is built with an explicit length of 8
    // because it holds NUL bytes, which a plain C-string constructor would stop at. It is also
    // split into two literals, because a hex escape takes every hex digit after it, and the 'A'
    // would otherwise join the escape.
    EXPECT_EQ(queries, (std::map<std::string, std::set<int>>{
                           {std::string("t1"), {1}},
                           {std::string("m"), {2}},
                           {std::string("val1?"), {3}},
                           {std::string("D1"), {4}},
                           {std::string("n1"), {5}},
                           {std::string("f"), {6, 15}},
                           {std::string("r2"), {7}},
                           {std::string("w"), {9, 99}},
                           {std::string("SI"), {10, 30, 43, 69}},
                           {std::string("}O"), {11, 47, 48}},
                           {std::string("D"), {12, 34, 35, 70, 79, 113, 136}},
                           {std::string("\x1bP"), {13, 36, 105}},
                           {std::string("V"), {17}},
                           {std::string("?"), {20}},
                           {std::string("#"), {21}},
                           {std::string(" "), {22, 25, 26, 56, 75, 76, 88, 89, 107, 110, 118, 120}},
                           {std::string("  "), {108}},
                           {std::string("F"), {24}},
                           {std::string("Q"), {27}},
                           {std::string("$RD"), {28}},
                           {std::string("S"), {29, 130}},
                           {std::string(":READ?"), {33}},
                           {std::string("O8"), {38, 92, 134}},
                           {std::string("}P"), {41, 42, 45, 46}},
                           {std::string("\x8c"), {49}},
                           {std::string("STATUS"), {52}},
                           {std::string("SND"), {53, 54, 104}},
                           {std::string("read?"), {57}},
                           {std::string("W"), {59}},
                           {std::string("d"), {62, 67, 68, 96, 97, 106, 128, 129, 138}},
                           {std::string("FRQ? xmt"), {63}},
                           {std::string("QM"), {64}},
                           {std::string("ingen"), {71}},
                           {std::string("U"), {73}},
                           {std::string("RD?"), {74}},
                           {std::string("*opc?;:meas:flux?"), {77}},
                           {std::string("P"), {78, 131}},
                           {std::string("?RPTA"), {80, 83}},
                           {std::string("Bg"), {85}},
                           {std::string("\xeb\x92\xfa"), {86}},
                           {std::string("RUN"), {90, 121}},
                           {std::string("\x05"), {91}},
                           {std::string("S0"), {100}},
                           {std::string("s"), {109}},
                           {std::string("8"), {123}},
                           {std::string("M"), {124}},
                           {std::string("\x02"
                                        "A\0\0\0\0\0\x03",
                                        8),
                            {125}},
                           {std::string("SAMPLE"), {126, 127}},
                           {std::string("P\x01\xaf"), {133}},
                           {std::string("O"), {135}},
                           {std::string("r"), {137}}}));
    // Only 130 and 5 carry a named x axis other than "t/s" with a plain word. 60 and 111 share a
    // wavelength axis, and five rows have no x name at all.
    EXPECT_EQ(xNames,
              (std::map<std::string, std::set<int>>{{std::string("n1"), {5}},
                                                    {std::string("wave/nm"), {60, 111}},
                                                    {std::string(""), {66, 82, 112, 122, 124}},
                                                    {std::string("Kanal"), {130}}}));
    // The y names are compared by their bytes; "T/°C" and "t/°C" are different keys, as are "V/mL"
    // and "V/ml".
    EXPECT_EQ(
        yNames,
        (std::map<std::string, std::set<int>>{
            {std::string("T/C"), {1, 5, 35}},
            {std::string("f/Hz"), {6, 15, 24, 81}},
            {std::string("pH"), {7, 11, 20, 41, 42, 45, 46, 48, 55, 68, 70, 110, 115, 116, 123}},
            {std::string("m/g"), {9, 10, 13, 21, 27, 30, 36, 38, 43, 69, 92, 99, 105, 134}},
            {std::string("A/Bq"), {14, 18, 19, 51, 100}},
            {std::string("ABS"), {28}},
            {std::string("RLU"), {29}},
            {std::string("%O2"), {31}},
            {std::string("U/mV"), {32}},
            {std::string("uS/cm"), {47}},
            {std::string("P/kPa"), {49}},
            {std::string("s/m"), {50}},
            {std::string("dB"), {56, 76, 109, 125}},
            {std::string("T/°C"), {62}},
            {std::string("Hz"), {63}},
            {std::string("uS"), {67}},
            {std::string("abs"), {71, 79, 80, 83, 113, 126, 127, 131}},
            {std::string("B/G"), {77}},
            {std::string("mg/L"), {78, 129}},
            {std::string("V/mL"), {85}},
            {std::string("t/°C"), {88}},
            {std::string("U/V"), {89, 136}},
            {std::string("P/pPa"), {96}},
            {std::string("RF/%"), {107}},
            {std::string("lux"), {108}},
            {std::string("Lx"), {128, 138}},
            {std::string("Counts"), {130}},
            {std::string("°C"), {133}},
            {std::string("V/ml"), {135}},
            {std::string("Counts/s"), {137}}}));
    // Each pair is (minimum, default). Rows whose two intervals are both 1.0 are absent. Negative
    // and zero pairs are listed like any other value, since only a difference from 1.0 matters.
    EXPECT_EQ(intervals,
              (std::map<std::pair<double, double>, std::set<int>>{
                  {{5.0, 5.0}, {1, 5, 24}},
                  {{0.5, 1.0}, {2, 17}},
                  {{0.2, 0.2}, {3, 28, 33, 73, 93, 103}},
                  {{2.0, 2.0}, {4,  9,  11, 13, 16,  20,  29,  34,  36,  38,  41,  42,  45,  46,
                                47, 48, 55, 65, 104, 105, 114, 115, 116, 118, 119, 120, 123, 127}},
                  {{0.5, 0.5}, {22, 25, 26, 56, 74, 75, 76, 80, 83, 109}},
                  {{0.0, 0.0}, {50}},
                  {{0.1, 0.1}, {84}},
                  {{-1.0, -1.0}, {87}},
                  {{0.25, 1.0}, {94}},
                  {{0.25, 0.5}, {101}},
                  {{0.02, 0.02}, {102}},
                  {{1.0, 2.0}, {124}},
                  {{0.2, 1.0}, {125}}}));
}

}  // namespace
}  // namespace velora::instruments
