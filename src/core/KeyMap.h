#pragma once
// The keys the main window previews: they move the readout cursor on the graph or page through
// the sound view. A pure mapping from key, direction and modifiers to a command.

#include <cstdint>

#include "core/Codes.h"

namespace velora::core {

enum class KeyCommand {
    None,
    CursorPrevious,   // "-"
    CursorNext,       // "+"
    CursorFirst,      // "1"
    CursorLast,       // "2"
    SoundPageBack,    // Page Up on the sound view
    SoundPageForward  // Page Down on the sound view
};

// Keys, independent of the toolkit's codes.
enum class Key { Other, PageUp, PageDown, Plus, Minus, Home, End, Tab, Left, Right, Up, Down };

struct KeyModifiers {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
};

struct KeyResult {
    KeyCommand Command = KeyCommand::None;
    int ModifierState = ModifierNone;  // a ModifierCode
};

// down: key pressed (true) or released (false). soundCount: samples held in the store.
KeyResult MapKey(Key key, bool down, KeyModifiers mods, std::int32_t soundCount);

}  // namespace velora::core
