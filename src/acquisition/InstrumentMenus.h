#pragma once
// What choosing an instrument does to the main window's menus: which family of instrument menu
// it brings (and which of that family's menus, with which item caption), and how it changes the
// items of "&Menu for apparat". The menus of the families are registered by the windows that
// build them; an instrument whose menu is not built yet gets the analysis panel instead.

#include <QString>

#include "core/ShellState.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

using instruments::MenuFamily;

struct InstrumentMenuSetup {
    MenuFamily Family = MenuFamily::None;
    int MenuIndex = 1;    // which of the family's menus
    QString ItemCaption;  // the family menu's item caption, when the number renames it
    bool Merged = true;   // false: the form is made but its menu not merged
    core::InstrumentMenuItems Items;
    bool PanelShown = false;  // the analysis panel on the empty face
};

// The menu set-up of a confirmed choice of number.
InstrumentMenuSetup MenuSetupOf(int number);

// True for the numbers whose "&Vis (t,f(t))..." is shown.
bool ViewsContinuously(int number);

}  // namespace velora::acquisition
