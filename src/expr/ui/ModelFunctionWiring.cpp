/*
 * Connects the window's "f(t)" and "Fit" commands, and the state's model slots, to the model
 * dialog and the fit window. The constructor registers the window handlers, and FillSlots lets
 * other code close the fit window or open the dialog through the state. OpenModelDialog closes any
 * fit window, runs the dialog modally and then redraws in the way the store's data kind needs. At
 * most one fit window exists: m_fit is a QPointer, so it reads null once that window object is
 * destroyed, and OpenFitWindow then builds a new one.
 */
#include "expr/ui/ModelFunctionWiring.h"

#include <QAction>
#include <QLabel>

#include "core/AppState.h"
#include "core/StoreOperations.h"
#include "core/ui/ActionSet.h"
#include "core/ui/GraphImage.h"
#include "core/ui/MainWindow.h"
#include "core/ui/StatusPanels.h"
#include "expr/FitSearch.h"
#include "expr/MathematicsMode.h"
#include "expr/ModelFunction.h"
#include "expr/ui/FitWindow.h"
#include "expr/ui/ModelFunctionDialog.h"
#include "graph/Scaling.h"

namespace velora::expr::ui {

ModelFunctionWiring::ModelFunctionWiring(core::AppState& state, core::ui::MainWindow& window)
    : m_state(state), m_window(window) {
    // The handlers capture this, so they stay valid only while this object lives.
    window.SetHandler(core::Act::ModelFunction, [this] { OpenModelDialog(); });
    window.SetHandler(core::Act::Fit, [this] { OpenFitWindow(); });
}

void ModelFunctionWiring::FillSlots() {
    m_state.AnalysisHooks().CloseFitWindow.Fill([this] { CloseFitWindow(); });
    m_state.Tasks().OpenModelFunctionDialog.Fill([this](core::AppState&) { OpenModelDialog(); });
}

void ModelFunctionWiring::OpenModelDialog() {
    if (!PrepareModelDialog(m_state))
        return;
    // The fit window is closed before the modal dialog runs, whatever the dialog's outcome turns
    // out to be.
    CloseFitWindow();
    ModelFunctionDialog dialog(m_state, &m_window);
    const int result = dialog.exec();
    auto& s = m_state.Store;
    // A deleted curve is checked before the dialog's result, so the graph is wiped and hidden even
    // when the dialog was not accepted.
    if (dialog.CurveDeleted()) {
        m_state.Graphics.ModelShown = 0;
        m_state.Graph().WipeGraphArea();
        m_state.Graph().Redraw();
        return;
    }
    if (result != QDialog::Accepted)
        return;
    if (s.DataKind == DataKindSound) {
        m_state.Sound().RedrawSoundBlock();
    } else if (s.DataKind == DataKindPoints) {
        m_state.Graphics.ModelShown = 1;
        m_state.Graph().Redraw();
    } else {
        FinishMathematicsMode(m_state);
        m_window.Image()->SetTitle(s.Title);
        core::SetPointCountText(m_state, s.PointCount);
        graph::AutoscaleRequest request;
        request.First = s.RangeFirst;
        request.Last = s.RangeLast;
        request.Mode = s.GraphStyle;
        graph::Autoscale(m_state, request);  // redraws, unless the axes are held
        if (m_state.Graphics.HoldAxes)
            m_state.Graph().Redraw();
    }
}

void ModelFunctionWiring::ShowFitTick(bool open) {
    m_window.Actions().Get(core::Act::Fit)->setChecked(open);
}

void ModelFunctionWiring::OpenFitWindow() {
    // A fit window that is already open is reused rather than doubled.
    if (m_fit) {
        m_fit->raise();
        m_fit->activateWindow();
        ShowFitTick(true);
        return;
    }
    // The action is unticked because triggering a checkable action flips its mark before this
    // handler runs.
    if (!OpenFit(m_state)) {
        ShowFitTick(false);
        return;
    }
    // The first callback unticks "Fit" when the window closes, and the second puts its text into
    // the status panel's wavelength field.
    m_fit = new FitWindow(
        m_state, [this] { ShowFitTick(false); },
        [this](const QString& text) { m_window.Status()->WavelengthField()->setText(text); },
        &m_window);
    m_fit->show();
    ShowFitTick(true);
}

void ModelFunctionWiring::CloseFitWindow() {
    // A null QPointer makes this a no-op when no fit window is open.
    if (m_fit)
        m_fit->close();
}

}  // namespace velora::expr::ui
