#include "files/ui/FilesWiring.h"

#include "core/AppState.h"
#include "core/MeasurementCycle.h"
#include "core/ui/GraphImage.h"
#include "core/ui/MemoWindow.h"
#include "core/ui/TDataForm.h"
#include "core/ui/TableWindowHost.h"
#include "files/OpenCommands.h"
#include "files/SaveCommands.h"

namespace velora::files::ui {

FilesWiring::FilesWiring(core::AppState& state, core::ui::TDataForm& window,
                         core::MeasurementCycle& cycle)
    : m_state(state),
      m_cycle(cycle),
      m_previousTasks(state.Tasks()),
      m_previousDialogs(state.FileDialogs()),
      m_taskHooks(Files, state.Tasks()),
      m_saver(Files),
      m_dialogs(&window) {
    state.InstallFileDialogs(m_dialogs);
    state.InstallTasks(m_taskHooks);
    InstallContinuousSave(cycle, m_saver);

    Files.Hooks.SetCaption = [&window](const QString& caption) { window.setWindowTitle(caption); };
    Files.Hooks.Opened = [&window](core::AppState& s, const OpenedTask& opened) {
        window.Image()->SetTitle(s.Store.Title);
        if (opened.MemoFilled)
            window.Memo()->show();
        if (opened.Kind == core::TaskKind::Table) {
            window.TableWindow()->show();
            window.TableWindow()->raise();
        }
    };
    window.SetHandler(core::Act::OpenTask, [this, &window] {
        if (OpenTaskCommand(m_state, Files))
            window.ShowFace();
    });
    window.SetHandler(core::Act::SaveData, [this] { SaveDataCommand(m_state, Files); });
    window.SetHandler(core::Act::SaveDataAs, [this] { SaveDataAsCommand(m_state, Files); });
}

FilesWiring::~FilesWiring() {
    if (&m_state.Tasks() == &m_taskHooks)
        m_state.InstallTasks(m_previousTasks);
    if (&m_state.FileDialogs() == &m_dialogs)
        m_state.InstallFileDialogs(m_previousDialogs);
    auto& hooks = m_cycle.Hooks();
    hooks.StartContinuousSave = nullptr;
    hooks.AppendContinuousRow = nullptr;
    hooks.EndContinuousSave = nullptr;
}

std::unique_ptr<FilesWiring> InstallFiles(core::AppState& state, core::ui::TDataForm& window,
                                          core::MeasurementCycle& cycle) {
    return std::make_unique<FilesWiring>(state, window, cycle);
}

}  // namespace velora::files::ui
