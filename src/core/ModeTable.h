#pragma once
// The faces of the main window: for each PanelMode the panel that is shown, the tools menu that
// "v&ærktøjer" shows and the pop-up menu attached to the graph.

#include <cstdint>

namespace velora::core {

class AppState;

struct ModeFace {
    std::uint16_t Mode;
    int Panel;      // index into ModePanels(), -1 for none
    int ToolsMenu;  // 2..8, 0 for none
    int Popup;      // 0..7
};

// The face of a mode; an unknown mode is shown as mode 0.
ModeFace FaceOfMode(std::uint16_t mode);

// Enters a face: PanelMode and the attached menus follow the mode table.
void EnterMode(AppState& state, std::uint16_t mode);

// The mathematics face ("&Matematik"): the graph becomes the model function itself.
void EnterMathematicsFace(AppState& state);

}  // namespace velora::core
