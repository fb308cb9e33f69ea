#pragma once
// Puts the table into the main window's "Tabel" tool window.

#include <functional>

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

// The same, but the contents are made the first time the window shows or TableWindowForm asks
// for them, and built is then told the new form. Until then the table's state has no view, as
// in the command-line program, and the window costs the start nothing.
void InstallTableWindowOnFirstUse(core::AppState& state, core::ui::MainWindow& form,
                                  std::function<void(TableForm&)> built);

// The form in form.TableWindow(), made now if it was not yet; none before a table is installed.
TableForm* TableWindowForm(core::ui::MainWindow& form);

}  // namespace velora::table::ui
