#include "graph/ui/TitrationWiring.h"

#include <QPointer>

#include "core/AppState.h"
#include "core/ui/MainWindow.h"
#include "core/ui/TableWindowHost.h"
#include "graph/GraphView.h"
#include "graph/TitrationCommands.h"
#include "graph/TitrationOverlay.h"
#include "graph/ui/TitrationModelWindow.h"

namespace velora::graph::ui {

namespace {

// Owns nothing but the pointer to the model window, which deletes itself when it is closed.
class TitrationHandlers final : public QObject {
  public:
    TitrationHandlers(core::AppState& state, core::ui::MainWindow& window)
        : QObject(&window), m_state(state), m_window(window) {
        // The model writes graph 1 on every change: once another face (an instrument, a run,
        // the mathematics) has taken over, the window closes rather than overwrite its data.
        connect(&window, &core::ui::MainWindow::StatesRefreshed, this, [this] {
            if (m_model != nullptr && m_state.Shell.PanelMode != core::ModeTitration)
                m_model->close();
        });
    }

    void OpenModel() {
        if (!OpenTitrationModel(m_state))
            return;  // the press took the model off the measured curve
        m_window.ShowFace();
        if (m_model == nullptr) {
            core::ui::MainWindow* window = &m_window;
            m_model = new TitrationModelWindow(
                m_state, [window] { window->RefreshStates(); }, &m_window);
        }
        m_model->show();
        m_model->raise();
        m_model->ShowSettings();
    }

    void Population() {
        if (PopulationToTable(m_state)) {
            m_window.TableWindow()->show();
            m_window.TableWindow()->raise();
        }
    }

  private:
    core::AppState& m_state;
    core::ui::MainWindow& m_window;
    QPointer<TitrationModelWindow> m_model;
};

}  // namespace

void InstallTitration(core::AppState& state, core::ui::MainWindow& window, GraphView& view) {
    view.AddOverlay(DrawTitrationOverlay);
    auto* handlers = new TitrationHandlers(state, window);
    window.SetHandler(core::Act::TitrationModel, [handlers] { handlers->OpenModel(); });
    window.SetHandler(core::Act::TitrationCurves, [handlers] { handlers->OpenModel(); });
    window.SetHandler(core::Act::Equivalence, [&state] { ToggleEquivalencePoints(state); });
    window.SetHandler(core::Act::PopulationToTable, [handlers] { handlers->Population(); });
}

}  // namespace velora::graph::ui
