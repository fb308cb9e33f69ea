// The choice dialog's list order and its two filters' texts. The list is ordered by hand, not by
// a rule a program could repeat (the two A&D lines, AC7E after the anemometer), so it is kept as
// it is: one (number, which of its names) per line of the list.

#include <string>

#include "instruments/InstrumentTable.h"

namespace velora::instruments {

namespace {

// clang-format off
constexpr std::array<ListLine, ListLineCount> kListOrder = {{
    {37, 0}, {98, 0}, {85, 0}, {105, 0}, {69, 0}, {27, 0}, {119, 0}, {65, 0}, {39, 0}, {77, 0},
    {29, 0}, {9, 0}, {36, 0}, {89, 0}, {93, 0}, {103, 0}, {94, 0}, {47, 0}, {80, 0}, {83, 0},
    {87, 0}, {67, 0}, {20, 0}, {123, 0}, {61, 0}, {17, 0}, {136, 0}, {111, 0}, {95, 0}, {73, 0},
    {136, 1}, {2, 0}, {35, 0}, {86, 0}, {22, 0}, {25, 0}, {56, 0}, {4, 0}, {72, 0}, {88, 0},
    {24, 0}, {6, 0}, {64, 0}, {3, 0}, {81, 0}, {15, 0}, {14, 0}, {100, 0}, {127, 0}, {126, 0},
    {63, 0}, {117, 0}, {66, 0}, {82, 0}, {104, 0}, {114, 0}, {44, 0}, {79, 0}, {113, 0}, {59, 0},
    {78, 0}, {70, 0}, {99, 0}, {134, 0}, {92, 0}, {21, 0}, {33, 0}, {102, 0}, {28, 0}, {58, 0},
    {128, 0}, {138, 0}, {40, 0}, {96, 0}, {106, 0}, {23, 0}, {8, 0}, {97, 0}, {12, 0}, {101, 0},
    {43, 0}, {10, 0}, {30, 0}, {5, 0}, {84, 0}, {115, 0}, {116, 0}, {32, 0}, {31, 0}, {129, 0},
    {68, 0}, {7, 0}, {48, 0}, {45, 0}, {42, 0}, {46, 0}, {11, 0}, {41, 0}, {55, 0}, {60, 0},
    {74, 0}, {120, 0}, {1, 0}, {49, 0}, {137, 0}, {19, 0}, {18, 0}, {51, 0}, {13, 0}, {34, 0},
    {91, 0}, {38, 0}, {139, 0}, {90, 0}, {54, 0}, {53, 0}, {62, 0}, {125, 0}, {108, 0}, {76, 0},
    {109, 0}, {107, 0}, {110, 0}, {75, 0}, {26, 0}, {122, 0}, {135, 0}, {124, 0}, {133, 0}, {57, 0},
    {52, 0}, {131, 0}, {118, 0}, {89, 1}, {16, 0}, {71, 0},
}};
// clang-format on

}  // namespace

// Each text begins with its own index, padded to two characters before the colon, so the text at
// position i shows i. Both lists begin with "Alle apparater" at index 0.
constexpr std::array<std::string_view, SupplierFilterCount> SupplierFilterNames = {
    " 0: Alle apparater",    " 1: Atimco",          " 2: Buch & Holm",
    " 3: IMPO Electronic",   " 4: Müller+Sørensen", " 5: Radiometer Danmark",
    " 6: Søren Frederiksen", " 7: Andre apparater"};

// The subjects use the same pattern as the suppliers, counting from " 0" to "23", with
// SubjectFilterCount entries.
constexpr std::array<std::string_view, SubjectFilterCount> SubjectFilterNames = {
    " 0: Alle apparater",     " 1: Anemometre",    " 2: Buretter",
    " 3: Energimetre",        " 4: Feltmålere",    " 5: Funktionsgeneratorer",
    " 6: Hygrometre",         " 7: Iltmålere",     " 8: Interface",
    " 9: Ledningsevnemålere", "10: Lydmålere",     "11: Lysmålere, luminometre",
    "12: Multimetre",         "13: Oscilloskoper", "14: pH-metre",
    "15: Polarimetre",        "16: Ratemetre",     "17: Spektrofotometre",
    "18: Termometre",         "19: Timere",        "20: Trykmålere",
    "21: Turbiditet",         "22: Tællere",       "23: Vægte"};

// The span views the static constexpr array, so it stays valid for the whole run. Instruments 136
// and 89 each have a second line (Which 1) at their own place in the list.
std::span<const ListLine> ListOrder() {
    return kListOrder;
}

// kListOrder uses only Which 0 and 1. A Which of 2 or more gives an empty view and reads no name.
std::string_view NameOf(ListLine line) {
    return line.Which < 2 ? Instrument(line.Number).List.Names[line.Which] : std::string_view();
}

// Joins the non-empty names in their order with " / " between them. For example, names "A" and "B"
// give "A / B", "A" and "" give "A", and all-empty names give "".
std::string NamesOf(int number) {
    std::string names;
    for (const std::string_view name : Instrument(number).List.Names) {
        if (name.empty())
            continue;
        if (!names.empty())
            names += " / ";
        names += name;
    }
    return names;
}

}  // namespace velora::instruments
