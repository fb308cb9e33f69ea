/*
 * Connects the main window's choose-apparatus action to a task slot, fills that slot with Choose,
 * which runs the choice dialog, and swaps instrument menus after a confirmed choice. Menu handlers
 * are kept per family in m_menus, filled through RegisterMenu, and looked up by ApplyMenus.
 */
#include "acquisition/ui/ApparatusWiring.h"

#include "acquisition/ui/ApparatusChoiceDialog.h"
#include "core/AppState.h"
#include "core/ui/MainWindow.h"

namespace velora::acquisition::ui {

ApparatusWiring::ApparatusWiring(core::AppState& state, core::ui::MainWindow& window)
    : m_state(state), m_window(window) {
    // The action calls the task rather than Choose, so it reaches whatever FillSlots put in the
    // slot.
    m_window.SetHandler(core::Act::ChooseApparatus,
                        [this] { m_state.Tasks().ChooseApparatus(m_state); });
}

void ApparatusWiring::FillSlots() {
    m_state.Tasks().ChooseApparatus.Fill([this](core::AppState&) { Choose(); });
}

void ApparatusWiring::RegisterMenu(MenuFamily family, InstrumentMenuHandlers handlers) {
    m_menus[family] = std::move(handlers);
}

void ApparatusWiring::Choose() {
    ApparatusChoiceDialog dialog(m_state, &m_window);
    // Read before exec, so it names the instrument chosen before this dialog.
    const int previous = dialog.Choice().PreviousNumber();
    // Finish runs whether the dialog was accepted or cancelled, with the outcome passed in.
    const InstrumentMenuSetup setup = dialog.Choice().Finish(dialog.exec() == QDialog::Accepted);
    if (dialog.Choice().Confirmed())
        ApplyMenus(previous, setup);
    m_window.ShowFace();
}

void ApparatusWiring::ApplyMenus(int previousNumber, const InstrumentMenuSetup& setup) {
    // The old family's Remove runs first, even when the new family is the same one, so Show always
    // merges into a main window without that menu.
    const MenuFamily old = MenuSetupOf(previousNumber).Family;
    if (const auto it = m_menus.find(old); it != m_menus.end() && it->second.Remove)
        it->second.Remove();
    // A None family only removes.
    if (setup.Family == MenuFamily::None)
        return;
    const auto it = m_menus.find(setup.Family);
    if (it != m_menus.end() && it->second.Show) {
        it->second.Show(setup);
        return;
    }
    // The family's own menu is not built yet: the instrument is measured from the panel.
    m_state.Shell.InstrumentPanelShown = true;
}

}  // namespace velora::acquisition::ui
