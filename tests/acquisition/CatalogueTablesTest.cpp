// The catalogue, the probe profiles and the reading defaults agree with each other and hold
// only values the serial layer and the dialogs can use.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "acquisition/ApparatusNumbers.h"
#include "acquisition/ReadingDefaults.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {
namespace {

using instruments::Instrument;
using instruments::ListLine;
using instruments::ListOrder;
using instruments::ListRow;
using instruments::ProfileOf;

// Collects the number of every catalogue line whose list row passes keep; a number on two lines
// lands in the set once, so the result compares directly with a set of expected numbers.
std::set<int> CatalogueNumbersWhere(bool (*keep)(const ListRow&)) {
    std::set<int> numbers;
    for (const ListLine line : ListOrder()) {
        if (keep(Instrument(line.Number).List))
            numbers.insert(line.Number);
    }
    return numbers;
}

// The numbers with a probe profile, rising.
std::vector<int> ProfiledNumbers() {
    std::vector<int> numbers;
    // Scans every number from 0 through apparatus::Highest in order, so the vector comes out
    // rising without sorting; 0 is scanned too and must not turn up.
    for (int n = 0; n <= apparatus::Highest; ++n) {
        if (ProfileOf(n) != nullptr)
            numbers.push_back(n);
    }
    return numbers;
}

// Non-empty entries first, then only empty ones.
template <std::size_t N>
bool PackedFirst(const std::array<std::string_view, N>& entries) {
    // Finds the first empty entry; the array passes only if everything from there on is empty.
    // With no empty entry the range is empty and all_of is true, and an all-empty array passes as
    // well; {"a", "", "b"} fails because "b" follows the gap.
    const auto firstEmpty =
        std::find_if(entries.begin(), entries.end(), [](std::string_view e) { return e.empty(); });
    return std::all_of(firstEmpty, entries.end(), [](std::string_view e) { return e.empty(); });
}

// The 136 lines come from numbers that are listed once, twice (89 and 136) or not at all, so the
// line count is not the highest number; each case counts its lines by scanning the whole list.
TEST(CatalogueTablesTest, RowsOfNumbersWithTwoRowsOrNone) {
    EXPECT_EQ(ListOrder().size(), 136u);
    struct Case {
        int number;
        int rows;
        std::string names;
    };
    // The cases cover a number on two lines, one on one line, unlisted numbers inside the range
    // and 0 and 199 outside it; an unlisted number must give an empty names string, and two lines
    // give both names joined by " / ".
    const std::vector<Case> cases = {
        {89, 2, "Brymen 202 multimeter / Voltcraft VC 820, 840"},
        {136, 2, "Digital multimeter / DMI4 multimeter"},
        {33, 1, "Keithley 2000 multimeter"},
        {112, 0, ""},
        {121, 0, ""},
        {130, 0, ""},
        {0, 0, ""},
        {199, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        int rows = 0;
        for (const ListLine line : ListOrder())
            rows += line.Number == c.number ? 1 : 0;
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(instruments::NamesOf(c.number), c.names);
    }
    // Every other number is listed once.
    std::set<int> seen;
    // set::insert returns false for a number already present, so any number other than the two
    // twice-listed ones that shows up on a second line fails with its number printed.
    for (const ListLine line : ListOrder()) {
        if (line.Number != 89 && line.Number != 136) {
            EXPECT_TRUE(seen.insert(line.Number).second) << int{line.Number};
        }
    }
}

TEST(CatalogueTablesTest, NumbersRiseAndEveryListedNumberCanBeProbedAndConnected) {
    const std::vector<int> profiled = ProfiledNumbers();
    std::vector<int> withDefaults;
    // Reading defaults are looked for up to 198 while profiles are looked for up to
    // apparatus::Highest; both expected lists below stop at 138, so nothing above it may have
    // either.
    for (int n = 0; n <= 198; ++n) {
        if (ReadingDefaultsOf(n) != nullptr)
            withDefaults.push_back(n);
    }
    std::vector<int> allButPulley;
    std::vector<int> allBut132;
    // Every number from 1 to 138 has a profile except 50, and every one has reading defaults
    // except 132; 139 has neither, which the null checks below confirm.
    for (int n = 1; n <= 138; ++n) {
        if (n != 50)
            allButPulley.push_back(n);
        if (n != 132)
            allBut132.push_back(n);
    }
    EXPECT_EQ(profiled, allButPulley);
    EXPECT_EQ(withDefaults, allBut132);

    // Each listed line must be both probed for and connected to, so a listed number without a
    // profile or without reading defaults fails here with its number.
    for (const ListLine line : ListOrder()) {
        // A sigrok device is found by libsigrok's scan, not by a probe on a port.
        if (line.Number == apparatus::SigrokDevice)
            continue;
        EXPECT_NE(ProfileOf(line.Number), nullptr) << int{line.Number};
        EXPECT_NE(ReadingDefaultsOf(line.Number), nullptr) << int{line.Number};
    }
    // A profile carries its row's number.
    for (const int n : profiled)
        EXPECT_EQ(ProfileOf(n)->Number, n);
    // Zero, negative and out-of-range numbers must give null rather than fail or index past the
    // table.
    for (const int n : {0, 50, 139, 198, -1})
        EXPECT_EQ(ProfileOf(n), nullptr) << n;
    for (const int n : {0, 132, 139})
        EXPECT_EQ(ReadingDefaultsOf(n), nullptr) << n;
    ASSERT_NE(ProfileOf(138), nullptr);
    EXPECT_EQ(ProfileOf(138)->Number, 138);
    // 50 has no profile but does have reading defaults, and the pointer must be the address of the
    // row inside the instrument table, so equality of addresses checks that no copy is handed out.
    ASSERT_NE(ReadingDefaultsOf(50), nullptr);
    EXPECT_EQ(ReadingDefaultsOf(50), &instruments::Instrument(50).Reading);
}

TEST(CatalogueTablesTest, ProfilesHoldUsableLinesAndReplies) {
    const std::set<std::int32_t> standardRates = {300,  600,   1200,  2400,  4800,
                                                  9600, 19200, 38400, 57600, 115200};
    for (const int n : ProfiledNumbers()) {
        const ProbeProfile& p = *ProfileOf(n);
        SCOPED_TRACE(n);
        // Packing lets the first empty entry mark the end of the used ones; the scripts test reads
        // an empty Accepted[0] as nothing to accept.
        EXPECT_TRUE(PackedFirst(p.Accepted));
        EXPECT_TRUE(PackedFirst(p.Hints));
        // LineControl may be 0, 1 or 2, and a timeout below one second is refused.
        EXPECT_LE(p.LineControl, 2);
        EXPECT_GE(p.TimeoutSeconds, 1);
        // The sound card and 132 set no line.
        if (p.Number == 40 || p.Number == 132) {
            EXPECT_EQ(p.Line.Baud, 0);
        } else {
            EXPECT_TRUE(standardRates.count(p.Line.Baud));
            // The parity character must be one of N, E or O; any other character gives npos from
            // find.
            EXPECT_NE(std::string_view("NEO").find(p.Line.Parity), std::string_view::npos);
            EXPECT_TRUE(p.Line.DataBits == 7 || p.Line.DataBits == 8);
            EXPECT_TRUE(p.Line.StopBits == 1 || p.Line.StopBits == 2);
        }
        // A frame probe sends one command byte that the scripts test wraps with BuildFrame, so it
        // has no suffix; a no-check probe sends nothing and accepts any reply; a step probe has a
        // command except for 119. The None kind fails because every profiled number must have a
        // real kind.
        switch (p.Kind) {
            case ProbeKind::Frame:
                EXPECT_EQ(p.Command.size(), 1u);
                EXPECT_TRUE(p.Suffix.empty());
                EXPECT_EQ(p.Terminator, '\x03');
                break;
            case ProbeKind::NoCheck:
                EXPECT_TRUE(p.Command.empty());
                EXPECT_TRUE(p.Accepted[0].empty());
                break;
            case ProbeKind::Step:
                // Only 119 sends nothing but the suffix.
                EXPECT_EQ(p.Command.empty(), p.Number == 119);
                break;
            case ProbeKind::Own:
                break;
            case ProbeKind::None:
                ADD_FAILURE() << "a listed profile has a kind";
                break;
        }
        // A check that compares the reply with the command needs a command to compare with.
        if (p.EchoCheck) {
            EXPECT_FALSE(p.Command.empty());
        }
        // Commands are capped at 20 bytes, the same cap the reading queries get below.
        EXPECT_LE(p.Command.size(), static_cast<std::size_t>(20));
    }
}

// Walks every row up to HighestRow, including 132, whose row exists in the table although
// ReadingDefaultsOf gives null for it.
TEST(CatalogueTablesTest, ReadingDefaultsFitTheSettings) {
    for (int n = 1; n <= instruments::HighestRow; ++n) {
        SCOPED_TRACE(n);
        const instruments::ReadingRow& r = instruments::Instrument(n).Reading;
        EXPECT_LE(r.Query.size(), 20u);
        // -1.0 marks an unset interval; otherwise the minimum must be non-negative and the default
        // at least the minimum. A minimum of 0.5 with a default of 0.2 fails, while a minimum of
        // -1 with a default of 0.2 passes because 0.2 >= -1.
        EXPECT_TRUE(r.MinInterval == -1.0 || r.MinInterval >= 0.0);
        EXPECT_TRUE(r.DefaultInterval == -1.0 || r.DefaultInterval >= r.MinInterval);
    }
    // A query with NUL bytes keeps them all.
    ASSERT_NE(ReadingDefaultsOf(125), nullptr);
    // The explicit length of 8 keeps the embedded NUL bytes; a string_view built from the literal
    // alone would stop at the first NUL and compare a shorter query.
    EXPECT_EQ(ReadingDefaultsOf(125)->Query, std::string_view("\x02"
                                                              "A\0\0\0\0\0\x03",
                                                              8));
}

TEST(CatalogueTablesTest, DerivedSubjectsSuppliersAndTwoInstrumentChoice) {
    const std::vector<std::pair<int, std::set<int>>> subjects = {
        {2, {65}},
        {3, {85, 124, 135}},
        {4, {4, 16, 72}},
        {5, {77}},
        {6, {6, 15, 24, 63, 81}},
        {7, {107}},
        {8, {31, 78, 129}},
        {9, {5, 40, 61, 84, 86, 93, 94, 102, 103, 122}},
        {10, {47, 67}},
        {11, {56, 76, 109, 125}},
        {12, {29, 58, 108, 128, 138}},
        {13, {2,  3,  12, 17, 22, 25,  26,  32,  33,  64,  73,
              74, 75, 89, 95, 97, 101, 106, 118, 120, 136, 139}},
        {14, {66, 82, 117}},
        {15, {7, 11, 20, 41, 42, 45, 46, 48, 55, 68, 70, 110, 115, 116, 123}},
        {16, {119}},
        {17, {14, 18, 19, 100, 137}},
        {18, {28, 34, 44, 52, 53,  54,  57,  59,  60,  71,  79,
              80, 83, 90, 91, 104, 111, 113, 114, 126, 127, 131}},
        {19, {1, 35, 62, 88}},
        {20, {37, 98}},
        {21, {49, 96}},
        {22, {133}},
        {23, {8, 23, 39, 51, 87}},
        {24, {9, 10, 13, 21, 27, 30, 36, 38, 43, 69, 92, 99, 105, 134}},
    };
    // Each expected set is rebuilt by scanning the list for the subject, so a number moved to
    // another subject fails under both subjects.
    for (const auto& [subject, numbers] : subjects) {
        std::set<int> listed;
        for (const ListLine line : ListOrder()) {
            if (Instrument(line.Number).List.Subject == subject)
                listed.insert(line.Number);
        }
        EXPECT_EQ(listed, numbers) << "subject " << subject;
    }

    const std::set<int> radiometer = {11, 41, 42, 45, 46, 47, 48};
    const std::set<int> impo = {4, 6, 8, 14, 15, 18, 62, 67, 68, 96, 128, 129, 137, 138};
    for (const ListLine line : ListOrder()) {
        // Suppliers must carry exactly one bit: bit 6 for the radiometer set, bit 4 for the impo
        // set and bit 8 for the rest, so 41 gives 64, 4 gives 16 and 1 gives 256.
        const std::uint16_t expected = radiometer.count(line.Number) ? 1u << 6
                                       : impo.count(line.Number)     ? 1u << 4
                                                                     : 1u << 8;
        EXPECT_EQ(Instrument(line.Number).List.Suppliers, expected) << int{line.Number};
    }

    const std::set<int> twoInstrument = {1,  2,  7,  9,   10,  11,  12,  13,  17,  21, 22,
                                         27, 30, 31, 33,  36,  38,  41,  42,  43,  45, 46,
                                         47, 48, 58, 65,  69,  70,  73,  74,  75,  77, 89,
                                         92, 97, 99, 101, 105, 106, 118, 120, 125, 134};
    // The lambda captures nothing, so it converts to the plain function pointer that
    // CatalogueNumbersWhere takes.
    EXPECT_EQ(CatalogueNumbersWhere([](const ListRow& r) { return r.TwoInstrument; }),
              twoInstrument);
    EXPECT_EQ(instruments::SubjectFilterNames.back(), "23: Vægte");
    EXPECT_EQ(instruments::SupplierFilterNames.back(), " 7: Andre apparater");
}

TEST(CatalogueTablesTest,
     OnlyTheSoundCardThePulleyTheSigrokDevicesAndTheMeterOnItsOwnInterfaceNeedNoPort) {
    for (int n = 0; n <= 200; ++n) {
        // A port is needed exactly for 1 to 198 except 3, 40, 50 and 139; 0 and the numbers above
        // 198 need none.
        const bool expected = n >= 1 && n <= 198 && n != 3 && n != 40 && n != 50 && n != 139;
        EXPECT_EQ(instruments::NeedsPort(n), expected) << n;
    }
}

}  // namespace
}  // namespace velora::acquisition
