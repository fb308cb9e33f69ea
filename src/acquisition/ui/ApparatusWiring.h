#pragma once
// The window half of choosing an instrument: "&Vælg  Apparat ..." and the command line's
// APPARAT:N open the choice dialog; a confirmed choice takes the old instrument's menu out of
// the main window and puts the new one's in. Instrument families register their menus here;
// an instrument whose family has none yet gets the analysis panel.

#include <functional>
#include <map>

#include "acquisition/InstrumentMenus.h"

namespace velora::core {
class AppState;
}
namespace velora::core::ui {
class MainWindow;
}

namespace velora::acquisition::ui {

struct InstrumentMenuHandlers {
    // Makes the family's form and merges its menu (the set-up says which menu and caption).
    std::function<void(const InstrumentMenuSetup&)> Show;
    // Takes the family's menu out of the main window again.
    std::function<void()> Remove;
};

class ApparatusWiring {
  public:
    ApparatusWiring(core::AppState& state, core::ui::MainWindow& window);
    ApparatusWiring(const ApparatusWiring&) = delete;
    ApparatusWiring& operator=(const ApparatusWiring&) = delete;

    void FillSlots();
    void RegisterMenu(MenuFamily family, InstrumentMenuHandlers handlers);
    // Takes the menu of the instrument chosen before out, when another choice replaces it.
    void RemoveMenuOf(int previousNumber) { ApplyMenus(previousNumber, {}); }

  private:
    void Choose();
    void ApplyMenus(int previousNumber, const InstrumentMenuSetup& setup);

    core::AppState& m_state;
    core::ui::MainWindow& m_window;
    std::map<MenuFamily, InstrumentMenuHandlers> m_menus;
};

}  // namespace velora::acquisition::ui
