/*
 * Builds a TableForm inside the main window's table tool window, either at once or when the host
 * first needs its content. Both paths set the window to stay on top and share MakeTableForm.
 * MakeTableForm wires printing, the memo display and the measure buttons to the main window, then
 * fills the grid once. TableWindowForm reads the host's content back as a TableForm and yields
 * null when it is not one.
 */
#include "table/ui/InstallTableWindow.h"

#include <QAction>
#include <QScreen>

#include "core/AppState.h"
#include "core/WindowBeside.h"
#include "core/ui/ActionSet.h"
#include "core/ui/MainWindow.h"
#include "core/ui/MemoWindow.h"
#include "core/ui/TableWindowHost.h"
#include "table/ui/TableForm.h"

namespace velora::table::ui {

namespace {

// The form is parented to host and handed to it as content. The handlers capture form by
// reference, so the main window must outlive the table.
TableForm* MakeTableForm(core::AppState& state, core::ui::MainWindow& form) {
    core::ui::TableWindowHost* host = form.TableWindow();
    auto* table = new TableForm(state, host);
    host->SetContent(table);
    // Printing goes through the main window's PrintTable action and does nothing when no such
    // action is registered.
    table->SetPrintHandler([&form] {
        if (QAction* print = form.Actions().Get(core::Act::PrintTable))
            print->trigger();
    });
    // The table stays on top: a result it wrote into the memo is shown beside it, where the
    // table cannot hide it.
    table->SetShowMemoHandler([&form, host] {
        core::ui::MemoWindow* memo = form.Memo();
        memo->show();
        // The memo is moved beside the table only while the table window is visible; otherwise it
        // keeps its own position.
        if (host->isVisible()) {
            const QRect screen = host->screen()->availableGeometry();
            memo->move(core::PlaceBeside(host->frameGeometry(), memo->frameGeometry(), screen));
        }
        memo->raise();
    });
    // The run's "Mål" and "Stop" follow every command and the end of a run.
    QObject::connect(&form, &core::ui::MainWindow::StatesRefreshed, table,
                     &TableForm::UpdateMeasureButtons);
    // Fills the grid from the current table data before the form is returned.
    table->RefreshTable();
    return table;
}

}  // namespace

TableForm* InstallTableWindow(core::AppState& state, core::ui::MainWindow& form) {
    form.TableWindow()->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return MakeTableForm(state, form);
}

void InstallTableWindowOnFirstUse(core::AppState& state, core::ui::MainWindow& form,
                                  std::function<void(TableForm&)> built) {
    form.TableWindow()->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // built is moved into the maker and is called only when it is non-empty, so callers may pass
    // an empty function.
    form.TableWindow()->SetContentMaker([&state, &form, built = std::move(built)] {
        TableForm* table = MakeTableForm(state, form);
        if (built)
            built(*table);
    });
}

TableForm* TableWindowForm(core::ui::MainWindow& form) {
    return qobject_cast<TableForm*>(form.TableWindow()->Content());
}

}  // namespace velora::table::ui
