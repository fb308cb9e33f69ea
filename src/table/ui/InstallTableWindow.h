#pragma once
// Puts the table into the main window's "Tabel" tool window at start-up.

namespace velora::core {
class AppState;
}

namespace velora::core::ui {
class MainWindow;
}

namespace velora::table::ui {

class TableForm;

// Creates the table's contents in form.TableWindow() (always on top), installs the table's
// hooks into the state, and hands "&Udskriv ..." to the main window's table printout. The
// contents live as long as the main window.
TableForm* InstallTableWindow(core::AppState& state, core::ui::MainWindow& form);

}  // namespace velora::table::ui
