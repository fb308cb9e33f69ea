#pragma once
// The instruments the program can connect to, as the choice dialog lists them: one row per list
// line, in list order, keyed by catalogue number. Two numbers have two rows (two makers sell the
// same meter); a few numbers have a probe profile but no row and are reached only through the
// default instrument of the settings file.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velora::acquisition {

struct CatalogueRow {
    std::string_view Name;    // UTF-8, as the list shows it
    std::uint8_t Number;      // catalogue number 1..198
    std::uint16_t Suppliers;  // bit f set: listed under supplier filter f (2..8)
    std::uint8_t Subject;     // subject filter value 2..24 (entry Subject - 1 of the subject list)
    bool TwoInstrument;       // may be chosen in the two-instrument dialog
};

inline constexpr int CatalogueRowCount = 136;
inline constexpr int SupplierFilterCount = 8;  // " 0: Alle apparater" .. " 7: Andre apparater"
inline constexpr int SubjectFilterCount = 24;  // " 0: Alle apparater" .. "23: Vægte"

extern const std::array<CatalogueRow, CatalogueRowCount> ApparatusCatalogue;

// The combo box texts of the two filters, UTF-8, in order (index + 1 is the filter value).
extern const std::array<std::string_view, SupplierFilterCount> SupplierFilterNames;
extern const std::array<std::string_view, SubjectFilterCount> SubjectFilterNames;

// The rows of a number, in list order (none for a number without a row).
struct CatalogueRows {
    std::array<const CatalogueRow*, 2> Rows{};
    int Count = 0;
};
CatalogueRows RowsOfNumber(int number);

// The names of a number's rows joined by " / ", empty when it has none.
std::string NamesOfNumber(int number);

// False for the instruments that need no serial port (the sound card, the meter on its own
// interface, the pulley).
bool NeedsPort(int number);

}  // namespace velora::acquisition
