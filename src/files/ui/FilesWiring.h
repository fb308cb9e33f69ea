#pragma once
// The window half of the file commands: "&Hent Opgave ...", "&Gem data" and "Gem data &som ..."
// get their handlers, Qt's file dialogs become the program's, an opened task shows its caption,
// title, memo and table in the window, and the manual is shown in its own window.

#include "files/ui/QtFileDialogs.h"

namespace velora::core {
class AppState;
namespace ui {
class MainWindow;
}
}  // namespace velora::core

namespace velora::files {
struct TaskFiles;
}

namespace velora::files::ui {

// Lives as long as the window; its destructor puts the cancelling file dialogs back.
class FilesWiring {
  public:
    FilesWiring(core::AppState& state, core::ui::MainWindow& window, TaskFiles& files);
    ~FilesWiring();
    FilesWiring(const FilesWiring&) = delete;
    FilesWiring& operator=(const FilesWiring&) = delete;

  private:
    core::AppState& m_state;
    TaskFiles& m_files;
    QtFileDialogs m_dialogs;
};

}  // namespace velora::files::ui
