/*
 * Builds and removes the menu that a logging meter of the sound-level family adds to the main
 * window, and opens the logger dialog from it. The constructor registers Show and Remove handlers
 * with the apparatus wiring. Show first drops any earlier menu. It then either sets the
 * instrument-panel flag, for menus below the first logger index, or builds a menu named after the
 * apparatus with a single "&Kontrolpanel..." action. OpenControlPanel checks the apparatus number
 * and the logger's answer, then runs the dialog modally with hooks back into the window.
 */
#include "instruments/ui/SoundLevelMeterMenu.h"

#include <QMenu>
#include <QMenuBar>

#include "acquisition/ApparatusNumbers.h"
#include "acquisition/ui/ApparatusWiring.h"
#include "core/AppState.h"
#include "core/MessageDialog.h"
#include "core/ui/MainWindow.h"
#include "core/ui/TableWindowHost.h"
#include "instruments/LoggerSession.h"
#include "instruments/ui/SoundLevelLoggerDialog.h"

namespace velora::instruments::ui {

namespace {

constexpr int kFirstLoggerMenu = 4;  // the family's menus 4..7 are the logging meters 107..110

}  // namespace

SoundLevelMeterMenu::SoundLevelMeterMenu(core::AppState& state, core::ui::MainWindow& window,
                                         acquisition::ui::ApparatusWiring& apparatus,
                                         core::MeasurementCycle& cycle)
    : m_state(state), m_window(window), m_cycle(cycle) {
    acquisition::ui::InstrumentMenuHandlers handlers;
    handlers.Show = [this](const acquisition::InstrumentMenuSetup& setup) {
        // Remove runs first, so a repeated Show never leaves two menus in the bar, and a
        // panel-only meter also takes away a menu left by a logger meter.
        Remove();
        if (setup.MenuIndex < kFirstLoggerMenu) {
            m_state.Shell.InstrumentPanelShown = true;
            return;
        }
        m_menu = new QMenu(m_state.Serial.Apparatus.displayName.trimmed(), &m_window);
        m_menu->setObjectName(QStringLiteral("TESlogMenu"));
        QAction* panel = m_menu->addAction(QStringLiteral("&Kontrolpanel..."));
        connect(panel, &QAction::triggered, this, &SoundLevelMeterMenu::OpenControlPanel);
        m_window.menuBar()->addMenu(m_menu);
    };
    // Remove deletes the menu and sets the pointer to null, so calling it again, from here or from
    // the destructor, deletes nothing twice.
    handlers.Remove = [this] { Remove(); };
    apparatus.RegisterMenu(acquisition::MenuFamily::SoundLevelMeter, std::move(handlers));
}

SoundLevelMeterMenu::~SoundLevelMeterMenu() {
    Remove();
}

void SoundLevelMeterMenu::Remove() {
    delete m_menu;
    m_menu = nullptr;
}

void SoundLevelMeterMenu::OpenControlPanel() {
    // Only the TES 1353 gets the dialog; every other meter with this menu gets the information
    // box.
    if (m_state.Shell.ApparatusNumber != acquisition::apparatus::Tes1353) {
        core::MessageDialog(m_state, QStringLiteral("Ikke understøttet for dette apparat"),
                            core::KindInformation, core::BtnOK);
        return;
    }
    // A logger that does not answer stops here, before any dialog is built.
    if (!LoggerAnswers(m_state)) {
        core::MessageDialog(m_state, QStringLiteral("Ingen forbindelse!"), core::KindWarning,
                            core::BtnOK);
        return;
    }
    LoggerDialogHooks hooks;
    hooks.FollowTimer = [this] { m_window.RefreshStates(); };
    hooks.ShowTable = [this] {
        m_window.TableWindow()->show();
        m_window.TableWindow()->raise();
    };
    // The dialog lives on the stack and exec blocks until it closes, so the hooks' captured this
    // stays valid for as long as the dialog can call them.
    SoundLevelLoggerDialog dialog(m_state, m_cycle, std::move(hooks), &m_window);
    dialog.exec();
}

}  // namespace velora::instruments::ui
