#pragma once
// The main window's menus, tool menus, pop-up menus and button panels as constant tables. Items
// name an action; an item may show the action under a caption of its own (the pop-ups use short
// captions), but it is still the same action with the same tick.

#include <span>

#include "core/Actions.h"

namespace velora::core {

struct MenuItem;

enum class ItemKind { Action, Separator, Submenu };

struct MenuItem {
    ItemKind Kind;
    Act Action;                       // ItemKind::Action
    const char16_t* Caption;          // nullptr: the action's caption; the submenu's caption
    std::span<const MenuItem> Items;  // ItemKind::Submenu
};

struct MenuDef {
    const char* Name;  // object name ("MainMenu2", "PopupMenu1", ...)
    const char16_t* Caption;
    std::span<const MenuItem> Items;
};

// Top-level menus of the menu bar, in order. The tools menu ("v&ærktøjer") has no items of its
// own: it shows the tools menu of the current face.
enum class TopMenu { File, Edit, Instrument, InstrumentMenu, Tools, View, Help };
std::span<const MenuDef> MenuBar();

// MainMenu2..MainMenu8 (k = 2..8); empty for other k.
const MenuDef& ToolsMenu(int k);

// PopupMenu0..PopupMenu7.
const MenuDef& PopupMenu(int k);

// A button on one of the left-hand panels.
enum class ButtonKind { Push, Check };
struct PanelButton {
    Act Action;
    const char16_t* Caption;
    const char* Name;  // object name, or nullptr
    ButtonKind Kind = ButtonKind::Push;
};

struct PanelDef {
    const char* Name;  // "Panel1", "Panel2", "panel3", ..., "faellesPanel"
    std::span<const PanelButton> Buttons;
};

// The mode panels in order Panel1, Panel2, panel3, Panel4, Panel5, Panel6, QLPanel7.
std::span<const PanelDef> ModePanels();
const PanelDef& CommonPanel();

}  // namespace velora::core
