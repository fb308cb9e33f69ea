#pragma once
// What the printouts keep between commands: the printed graph's size in printer pixels, the last
// size choice, copies, the memo and inverted-picture flags and the orientation. The printed
// graph's size starts from the printer in use when the first print command runs, not at start-up,
// because asking the printer slows the start.

#include <cstdint>

namespace velora::core {

inline constexpr int PrintCopiesLimit = 10;
inline constexpr std::uint16_t PrintSizeChoiceDefault = 6;  // "  50 %, skalatro"

struct PrintSettings {
    std::uint16_t PrintWidth = 800;
    std::uint16_t PrintHeight = 600;
    std::uint16_t SizeChoice = PrintSizeChoiceDefault;
    std::uint16_t Copies = 1;
    std::uint8_t PrintMemo = 0;
    std::uint8_t PrintInverted = 0;
    bool Landscape = false;
    bool BaseSet = false;  // PrintWidth and PrintHeight were taken from a printer
};

}  // namespace velora::core
