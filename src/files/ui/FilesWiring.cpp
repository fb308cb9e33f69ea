/*
 * Connects the file commands to the main window. The constructor installs the Qt file dialogs in
 * the state, fills the TaskFiles hooks for the caption and for showing an opened task, and binds
 * the menu actions to the open, save, settings and manual commands. The destructor clears those
 * hooks and restores the default dialogs, because the hooks hold a reference to the window and
 * m_dialogs belongs to this object.
 */
#include "files/ui/FilesWiring.h"

#include "core/AppState.h"
#include "core/MessageDialog.h"
#include "core/text/SharedDataFiles.h"
#include "core/ui/GraphImage.h"
#include "core/ui/MainWindow.h"
#include "core/ui/MemoWindow.h"
#include "core/ui/TableWindowHost.h"
#include "files/OpenCommands.h"
#include "files/SaveCommands.h"
#include "files/TableSaveCommands.h"
#include "files/TaskFiles.h"
#include "files/ui/ManualWindow.h"
#include "files/ui/SettingsDialog.h"

namespace velora::files::ui {

FilesWiring::FilesWiring(core::AppState& state, core::ui::MainWindow& window, TaskFiles& files)
    : m_state(state), m_files(files), m_dialogs(&window) {
    state.InstallFileDialogs(m_dialogs);
    files.Hooks.SetCaption = [&window](const QString& caption) { window.setWindowTitle(caption); };
    // The image title is always set; the memo is shown only when the task filled it, and the table
    // window is shown and raised only for table tasks.
    files.Hooks.Opened = [&window](core::AppState& s, const OpenedTask& opened) {
        window.Image()->SetTitle(s.Store.Title);
        if (opened.MemoFilled)
            window.Memo()->show();
        if (opened.Kind == core::TaskKind::Table) {
            window.TableWindow()->show();
            window.TableWindow()->raise();
        }
    };
    // The window returns to its face only after a task has actually been opened.
    window.SetHandler(core::Act::OpenTask, [this, &window] {
        if (OpenTaskCommand(m_state, m_files))
            window.ShowFace();
    });
    window.SetHandler(core::Act::SaveData, [this] { SaveDataCommand(m_state, m_files); });
    window.SetHandler(core::Act::SaveDataAs, [this] { SaveDataAsCommand(m_state, m_files); });
    window.SetHandler(core::Act::SaveTable, [this] { SaveTableCommand(m_state, m_files); });
    window.SetHandler(core::Act::SaveTableAs, [this] { SaveTableAsCommand(m_state, m_files); });
    window.SetHandler(core::Act::Settings,
                      [this, &window] { RunSettingsDialog(m_state, &window); });
    window.SetHandler(core::Act::WebManual, [this, &window] { ShowManual(m_state, &window); });
}

FilesWiring::~FilesWiring() {
    // The hooks hold a reference to the window, and clearing them keeps TaskFiles from calling
    // into it after this object is gone.
    m_files.Hooks.SetCaption = nullptr;
    m_files.Hooks.Opened = nullptr;
    m_state.InstallDefaultFileDialogs();
}

}  // namespace velora::files::ui
