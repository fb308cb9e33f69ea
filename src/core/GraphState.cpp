#include "core/GraphState.h"

#include <array>

namespace velora::core {

namespace {
// Distinct, readable colours for the columns, repeated after ten.
constexpr std::array<ColourValue, 10> kColumnColours = {
    0x000000,  // black
    0x0000FF,  // red
    0xFF0000,  // blue
    0x008000,  // green
    0x800080,  // purple
    0x008080,  // olive
    0x808000,  // teal
    0x0080FF,  // orange
    0x800000,  // navy
    0x808080,  // grey
};
}  // namespace

ColourValue DefaultColumnColour(int k) {
    return kColumnColours[static_cast<std::size_t>((k - 1 + 10) % 10)];
}

GraphSet::GraphSet() {
    for (int k = 1; k <= ColumnCount; ++k) {
        LineColour[k] = DefaultColumnColour(k);
        MarkerColour[k] = DefaultColumnColour(k);
        LineType[k] = 0;
        MarkerType[k] = 0;
        UpdateShown(k);
    }
}

}  // namespace velora::core
