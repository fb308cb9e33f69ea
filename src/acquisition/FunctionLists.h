#pragma once
// The function list of the measurement dialogs: per instrument the entries a teacher picks from
// (a weighing method, an input, a quantity), each with the query it sets, its smallest interval,
// its y name and the set-up commands it sends. One constant table; nothing here talks to a port.

#include <array>

#include <cstdint>
#include <span>
#include <string_view>
#include "acquisition/FunctionEntry.h"

namespace velora::acquisition {

struct NumberedFunctionList {
    std::uint8_t Number = 0;
    const char16_t* Label = u"";  // the label beside the list
    std::span<const FunctionEntry> Entries;
};

FunctionLabelKind FunctionLabelKindOf(int number);
// The list of an instrument whose label kind is List; nullptr for every other number.
const NumberedFunctionList* FunctionListOf(int number);
std::span<const NumberedFunctionList> AllFunctionLists();
// The entry, or nullptr when the number has no list or the index lies outside it.
const FunctionEntry* FunctionEntryOf(int number, int entry);

}  // namespace velora::acquisition
