// The rows' list lines, probe profiles and function lists, by property: which numbers are listed
// and in what order, the line and reply handling each probe applies, and the lists' labels.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <QString>

#include "instruments/InstrumentTable.h"

namespace velora::instruments {
namespace {

using acquisition::ProbeKind;
using acquisition::ProbeProfile;

// Every profile, and for each the numbers whose profile gives a key other than the common one.
template <typename Key>
std::map<Key, std::set<int>> NumbersBy(Key (*key)(const ProbeProfile&), const Key& common) {
    // Scans numbers 0..198, skips those ProfileOf gives no profile for, and groups the rest by
    // key, leaving out the common key so only the exceptions remain; with the line key and "9600
    // N81" common, number 3 lands under "9600 N82".
    std::map<Key, std::set<int>> found;
    for (int n = 0; n <= 198; ++n) {
        if (const ProbeProfile* p = ProfileOf(n)) {
            if (const Key k = key(*p); k != common)
                found[k].insert(n);
        }
    }
    return found;
}

// Every list line needs a name, each non-empty name of a row must appear exactly once, and the
// order must match the hand-made one.
TEST(InstrumentListProbeTest, TheListNamesEveryListedNameOnceInItsHandMadeOrder) {
    std::map<std::pair<int, int>, int> seen;
    for (const ListLine line : ListOrder()) {
        EXPECT_FALSE(NameOf(line).empty()) << int{line.Number};
        // Counted by number and by which of the row's names, so a line listed twice shows up as a
        // count of 2.
        ++seen[{line.Number, line.Which}];
    }
    for (int n = 0; n <= 198; ++n) {
        SCOPED_TRACE(n);
        const ListRow& list = Instrument(n).List;
        // A second name only beside a first.
        EXPECT_TRUE(list.Names[1].empty() || !list.Names[0].empty());
        for (std::size_t w = 0; w < list.Names.size(); ++w) {
            const auto at = seen.find({n, static_cast<int>(w)});
            // A name never listed counts 0; a non-empty name must be seen once, an empty one
            // never.
            EXPECT_EQ(at != seen.end() ? at->second : 0, list.Names[w].empty() ? 0 : 1) << w;
        }
        // A row without a first name has supplier and subject 0 and is not two-instrument; a
        // listed row has one of three supplier values and a subject from 2 to SubjectFilterCount.
        if (list.Names[0].empty()) {
            EXPECT_EQ(list.Suppliers, 0);
            EXPECT_EQ(list.Subject, 0);
            EXPECT_FALSE(list.TwoInstrument);
        } else {
            EXPECT_TRUE(list.Suppliers == supplier::Impo || list.Suppliers == supplier::Others ||
                        list.Suppliers == supplier::Radiometer);
            EXPECT_GE(list.Subject, 2);
            EXPECT_LE(list.Subject, SubjectFilterCount);
        }
    }
    // The order is the one the list has always had: alphabetical, but for these lines.
    std::vector<int> unordered;
    QString previous;
    // Collects the positions whose name sorts before the one just above it, ignoring case; only
    // these 16 positions may break the alphabetical order.
    for (std::size_t i = 0; i < ListOrder().size(); ++i) {
        const std::string_view name = NameOf(ListOrder()[i]);
        const QString here = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        if (here.compare(previous, Qt::CaseInsensitive) < 0)
            unordered.push_back(static_cast<int>(i));
        previous = here;
    }
    EXPECT_EQ(unordered,
              (std::vector<int>{4, 5, 8, 12, 23, 31, 36, 49, 53, 66, 85, 89, 114, 117, 127, 133}));
    EXPECT_EQ(NameOf(ListOrder().front()), "2001 Scaler-Timer");
    EXPECT_EQ(NameOf(ListOrder()[4]), "A&D: HF vægte");
    EXPECT_EQ(NameOf(ListOrder().back()), "WPA lightwave spektrofotometer");
}

TEST(InstrumentListProbeTest, ProbeLinesAndReplyHandlingByNumber) {
    using Lines = std::map<std::string, std::set<int>>;
    // Key "baud paritydatabitsstopbits", so 1200 baud with parity E, 7 data bits and 1 stop bit
    // gives "1200 E71"; the unary + turns the captureless lambda into the function pointer
    // NumbersBy takes.
    const auto line = +[](const ProbeProfile& p) {
        return std::to_string(p.Line.Baud) + ' ' + p.Line.Parity + std::to_string(p.Line.DataBits) +
               std::to_string(p.Line.StopBits);
    };
    EXPECT_EQ(NumbersBy<std::string>(line, "9600 N81"),
              (Lines{{"0 N81", {40, 132}},
                     {"1200 N81", {4, 6, 7, 8, 9, 14, 15, 16, 18, 35, 39, 53, 112}},
                     {"1200 E71", {1, 2, 5, 10, 19, 23, 24, 32}},
                     {"2400 N81", {20, 21, 73, 77, 86, 89, 123, 133}},
                     {"19200 N81", {57, 63, 64, 84, 111, 126, 127, 130}},
                     {"1200 O71", {13, 59, 70, 79, 105, 113}},
                     {"2400 E71", {27, 30, 69, 115, 116}},
                     {"1200 N72", {12, 118, 120}},
                     {"1200 N82", {38, 92, 134}},
                     {"300 N81", {17, 37}},
                     {"4800 N81", {28, 44}},
                     {"9600 O71", {36, 91}},
                     {"38400 N82", {66, 82}},
                     {"9600 E72", {80, 83}},
                     {"600 N72", {97, 106}},
                     {"4800 N72", {124, 135}},
                     {"9600 N82", {3}},
                     {"9600 N71", {34}},
                     {"2400 E72", {43}},
                     {"600 N81", {52}},
                     {"1200 O72", {78}},
                     {"9600 E71", {85}},
                     {"38400 N81", {102}},
                     {"4800 E72", {114}}}));

    const auto terminator = +[](const ProbeProfile& p) { return std::string(1, p.Terminator); };
    // Each key is a single character; the NUL key is built with std::string(1, '\0') because a
    // "\0" literal would make an empty string.
    EXPECT_EQ(NumbersBy<std::string>(terminator, "\r"),
              (Lines{{"\n", {2,  9,  10, 11,  13,  19,  20,  21,  23,  24,  27,  28,
                             29, 30, 32, 34,  36,  38,  43,  66,  69,  74,  77,  82,
                             90, 92, 99, 102, 104, 105, 112, 115, 116, 119, 123, 134}},
                     {"\x03", {22, 25, 26, 49, 51, 55, 56,  61,  72,  75, 76,
                               80, 81, 83, 87, 88, 95, 107, 108, 110, 125}},
                     {"\xf8", {41, 45, 46}},
                     {"#", {126, 127}},
                     {"*", {42}},
                     {"\x06", {91}},
                     {std::string(1, '\0'), {109}},
                     {"]", {111}}}));

    const auto suffix = +[](const ProbeProfile& p) { return std::string(p.Suffix); };
    // An empty suffix forms its own group, apart from the common CR LF.
    EXPECT_EQ(NumbersBy<std::string>(suffix, "\r\n"),
              (Lines{{"", {9,   12,  22,  25,  26,  49,  51,  55,  56,  60,  61,  72,  75,
                           76,  81,  84,  85,  86,  87,  88,  91,  93,  94,  95,  97,  101,
                           103, 106, 107, 108, 109, 110, 111, 118, 120, 122, 125, 131, 133}},
                     {"\r", {2,  3,  5,  11, 14, 18, 29, 33, 37,  41,  42,  45,  46, 47,
                             48, 59, 64, 66, 79, 80, 82, 83, 113, 114, 117, 119, 136}},
                     {"\n", {44, 74, 77}}}));

    // Kinds are compared as int so they can key the map; Step is the common kind.
    const auto kind = +[](const ProbeProfile& p) { return static_cast<int>(p.Kind); };
    EXPECT_EQ(NumbersBy<int>(kind, static_cast<int>(ProbeKind::Step)),
              (std::map<int, std::set<int>>{
                  {static_cast<int>(ProbeKind::Own),
                   {29, 31, 40,  58,  59,  60,  65,  79,  84,  85,  86,  89,  91,
                    93, 94, 101, 102, 103, 113, 115, 116, 121, 122, 125, 131, 135}},
                  {static_cast<int>(ProbeKind::Frame), {49, 51, 55, 61, 72, 81, 87, 95}},
                  {static_cast<int>(ProbeKind::NoCheck), {23, 44, 71, 78, 112, 132}}}));

    const auto control = +[](const ProbeProfile& p) { return static_cast<int>(p.LineControl); };
    // Line control 0 is the common value; only values 1 and 2 occur besides it.
    EXPECT_EQ(
        NumbersBy<int>(control, 0),
        (std::map<int, std::set<int>>{
            {1, {122}},
            {2, {11, 12, 22, 25, 26, 56, 75, 76, 86, 88, 89, 97, 106, 107, 108, 109, 110, 111}}}));

    const auto timeout = +[](const ProbeProfile& p) { return static_cast<int>(p.TimeoutSeconds); };
    // One second is the common timeout; the others range from 2 to 5.
    EXPECT_EQ(NumbersBy<int>(timeout, 1),
              (std::map<int, std::set<int>>{
                  {2, {4,  6,  9,  10, 11, 13, 15, 16, 18, 29,  30,  32,  36,  41,
                       42, 43, 45, 46, 47, 48, 65, 89, 91, 105, 114, 115, 119, 127}},
                  {3, {37, 57, 116, 133}},
                  {4, {1, 5}},
                  {5, {12, 23, 24, 111, 118, 120}}}));

    // The few replies that need more than the exchange.
    const auto padding =
        +[](const ProbeProfile& p) { return static_cast<int>(p.Quirks.PaddingRun); };
    // A padding run of 2 is common; only number 46 uses 5.
    EXPECT_EQ(NumbersBy<int>(padding, 2), (std::map<int, std::set<int>>{{5, {46}}}));
    const auto again = +[](const ProbeProfile& p) { return std::string(p.Quirks.AskAgainOn); };
    EXPECT_EQ(NumbersBy<std::string>(again, ""), (Lines{{"ERROR", {37}}}));
    const auto also = +[](const ProbeProfile& p) { return std::string(p.Quirks.AlsoAccepted[0]); };
    EXPECT_EQ(NumbersBy<std::string>(also, ""), (Lines{{"CECIL  CE 3021", {83}}}));
    // SeveralRefusal is a UTF-16 pointer, null where absent; the key joins its text with the
    // minimum version, which to_string prints with six decimals, so 2.02 becomes "2.020000".
    const auto several = +[](const ProbeProfile& p) {
        return p.Quirks.SeveralRefusal != nullptr
                   ? QString::fromUtf16(p.Quirks.SeveralRefusal).toStdString() + ' ' +
                         std::to_string(p.Quirks.SeveralMinVersion)
                   : std::string();
    };
    EXPECT_EQ(NumbersBy<std::string>(several, ""),
              (Lines{{"pHTM kan ikke vælges, da version <2.02! 2.020000", {55}}}));
}

// Groups numbers by their function list's label, skipping numbers with no list, and requires that
// no number with a list has its function set on the instrument.
TEST(InstrumentListProbeTest, FunctionListLabelsByNumber) {
    std::map<std::u16string, std::set<int>> labels;
    for (int n = 0; n <= 198; ++n) {
        if (const acquisition::FunctionList* list = FunctionListOf(n)) {
            labels[list->Label].insert(n);
            // A list is offered only where the function is not set on the instrument.
            EXPECT_FALSE(Instrument(n).SetOnInstrument) << n;
        }
    }
    // Three labels cover every list; each number appears under one label only, as a set per label
    // shows.
    EXPECT_EQ(labels, (std::map<std::u16string, std::set<int>>{
                          {u"Vælg indgang:", {4, 5, 16, 32, 35, 86}},
                          {u"Vælg funktion:", {7, 33, 34, 47, 48, 49, 72, 73, 77, 80, 83, 91, 133}},
                          {u"vejemetode:", {9, 10, 21, 30, 38, 43, 69, 92, 99, 134}}}));
}

}  // namespace
}  // namespace velora::instruments
