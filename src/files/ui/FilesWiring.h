#pragma once
// Puts the task-file commands into the main window: "&Hent Opgave ...", "&Gem data" and "Gem
// data &som ..." get their handlers, Qt's file dialogs become the program's, a file named on the
// command line is opened the same way, and a run's continuous saving writes through the saver.

#include <memory>

#include "files/ContinuousSaver.h"
#include "files/OpenTaskHooks.h"
#include "files/TaskFiles.h"
#include "files/ui/QtFileDialogs.h"

namespace velora::core {
class AppState;
class MeasurementCycle;
namespace ui {
class TDataForm;
}
}  // namespace velora::core

namespace velora::files::ui {

// What the file commands keep; main holds it as long as the window. When it goes, the task
// hooks, file dialogs and cycle hooks it installed are taken out again.
class FilesWiring {
  public:
    FilesWiring(core::AppState& state, core::ui::TDataForm& window, core::MeasurementCycle& cycle);
    ~FilesWiring();
    FilesWiring(const FilesWiring&) = delete;
    FilesWiring& operator=(const FilesWiring&) = delete;

    TaskFiles Files;

  private:
    core::AppState& m_state;
    core::MeasurementCycle& m_cycle;
    core::ITaskHooks& m_previousTasks;
    core::IFileDialogs& m_previousDialogs;
    OpenTaskHooks m_taskHooks;
    ContinuousSaver m_saver;
    QtFileDialogs m_dialogs;
};

// The task hooks installed before this call keep working for everything but opening files.
std::unique_ptr<FilesWiring> InstallFiles(core::AppState& state, core::ui::TDataForm& window,
                                          core::MeasurementCycle& cycle);

}  // namespace velora::files::ui
