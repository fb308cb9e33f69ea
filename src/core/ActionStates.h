#pragma once
// Which commands are enabled, visible and ticked, computed from the program's state in one pure
// function. The window applies the result to its actions whenever a menu opens or the state
// changes; nothing else sets these states.

#include <QString>
#include <array>
#include <bitset>
#include <optional>

#include "core/Actions.h"

namespace velora::core {

class AppState;

// What the window knows that the state does not.
struct UiFacts {
    bool ClipboardHasImage = false;
    int TableGridRows = 0;
    bool TableVisible = false;
    bool MemoVisible = false;
    bool SoundOutputExists = false;
    std::bitset<ActionCount> Handled;  // actions whose handler is installed
};

struct ActionState {
    bool Enabled = true;
    bool Visible = true;
    std::optional<bool> Checked;  // empty: the action keeps its own down state
};

struct WindowStates {
    std::array<ActionState, ActionCount> Actions;
    bool ActiveGraphMenuVisible = false;  // "&Valg aktiv graf"
    bool InstrumentMenuEnabled = false;   // "&Menu for apparat"
    QString InstrumentMenuCaption;
    bool LineSpectrumVisible = false;  // "Linier:" and its list, with "Spektrum"

    const ActionState& operator[](Act a) const { return Actions[static_cast<std::size_t>(a)]; }
    ActionState& operator[](Act a) { return Actions[static_cast<std::size_t>(a)]; }
};

WindowStates ComputeWindowStates(const AppState& state, const UiFacts& facts);

}  // namespace velora::core
