#pragma once
// The function list of the measurement dialogs (the list an instrument's row of the instrument
// table holds): the entries a teacher picks from (a weighing method, an input, a quantity), each
// with the query it sets, its smallest interval, its y name and the set-up commands it sends.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace velora::acquisition {

// What the dialog shows beside the function list.
enum class FunctionLabelKind : std::uint8_t {
    Hidden,           // neither label nor list
    SetOnInstrument,  // "Indstil funktion på apparatet" in blue, no list
    List,             // the label and the list
};

inline constexpr char16_t SetOnInstrumentText[] = u"Indstil funktion på apparatet";

enum class SetupKind : std::uint8_t {
    None,
    Send,             // Bytes with the instrument's send suffix
    Pause,            // Ms milliseconds
    Frame,            // the frame of command Frame
    EnqHandshake,     // 34's greeting before it takes a command
    UvMiniWavelength  // 91: "w" and the wavelength in tenths (four digits) in a block exchange
};

struct SetupStep {
    SetupKind Kind = SetupKind::None;
    std::string_view Bytes;
    int Ms = 0;
    std::uint8_t Frame = 0;
};

inline constexpr int SetupStepLimit = 5;

struct FunctionEntry {
    const char16_t* Caption = u"";
    std::string_view Query;           // raw bytes; empty keeps the instrument's query
    double MinInterval = -1.0;        // seconds; negative keeps the instrument's
    const char16_t* YName = nullptr;  // nullptr keeps the y name
    int Channel = 0;                  // the decoder's channel or field; 0 keeps it
    int Input = -1;                   // 86's input, 49's quantity; negative keeps it
    std::array<SetupStep, SetupStepLimit> Setup{};
};

// An instrument's list: no entries, no list.
struct FunctionList {
    const char16_t* Label = u"";  // the label beside the list
    std::span<const FunctionEntry> Entries;
};

}  // namespace velora::acquisition
