/*
 * ModelFunctionWiring, a child of the main window, installs itself as the state's analysis hooks
 * and task hooks. It forwards every call that does not concern the model to the hooks it replaced,
 * and it binds the "f(t)" and "Fit" actions to the model dialog and the fit window. The fit window
 * is held in a QPointer, which becomes null once that window is destroyed. Opening the model
 * dialog or resetting the model first closes any open fit window.
 */
#include "expr/ui/InstallModelFunction.h"

#include <QAction>
#include <QLabel>

#include "core/AppState.h"
#include "core/StoreOperations.h"
#include "core/ui/ActionSet.h"
#include "core/ui/GraphImage.h"
#include "core/ui/StatusPanels.h"
#include "core/ui/TDataForm.h"
#include "expr/FitSearch.h"
#include "expr/MathematicsMode.h"
#include "expr/ModelFunction.h"
#include "expr/ui/Fit.h"
#include "expr/ui/Funktion.h"
#include "graph/Scaling.h"

namespace velora::expr::ui {

ModelFunctionWiring::ModelFunctionWiring(core::AppState& state, core::ui::TDataForm& window)
    : QObject(&window),
      m_state(state),
      m_window(window),
      m_analysis(&state.AnalysisHooks()),
      m_tasks(&state.Tasks()) {
    state.InstallAnalysisHooks(*this);
    state.InstallTasks(*this);
    window.SetHandler(core::Act::ModelFunction, [this] { OpenModelDialog(); });
    window.SetHandler(core::Act::Fit, [this] { OpenFitWindow(); });
}

ModelFunctionWiring::~ModelFunctionWiring() {
    // The old hooks are restored only if this object is still the installed one; if a later
    // installer has replaced it, restoring them would drop that installer.
    if (&m_state.AnalysisHooks() == static_cast<core::IAnalysisHooks*>(this)) {
        m_state.InstallAnalysisHooks(*m_analysis);
    }
    if (&m_state.Tasks() == static_cast<core::ITaskHooks*>(this))
        m_state.InstallTasks(*m_tasks);
}

void ModelFunctionWiring::ResetModelFunction() {
    // The fit window is closed first, so it hands its parameters back before the model is reset.
    CloseFitWindow();
    expr::ResetModelFunction(m_state);
    m_analysis->ResetModelFunction();
}

void ModelFunctionWiring::OpenModelDialog() {
    // Nothing opens when PrepareModelDialog refuses.
    if (!PrepareModelDialog(m_state))
        return;
    CloseFitWindow();
    Funktion dialog(m_state, &m_window);
    const int result = dialog.exec();
    auto& s = m_state.Store;
    // Checked before the result, because "Slet f(t)" ends the dialog through reject.
    if (dialog.CurveDeleted()) {
        m_state.Graphics.ModelShown = 0;
        m_state.Graph().WipeGraphArea();
        m_state.Graph().Redraw();
        return;
    }
    if (result != QDialog::Accepted)
        return;
    // Sound data redraws its block, point data shows the model and redraws, and anything else
    // finishes mathematics mode and autoscales over the stored range.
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
        // Held axes get an explicit redraw.
        if (m_state.Graphics.HoldAxes)
            m_state.Graph().Redraw();
    }
}

void ModelFunctionWiring::ShowFitTick(bool open) {
    m_window.Actions().Get(core::Act::Fit)->setChecked(open);
}

void ModelFunctionWiring::OpenFitWindow() {
    // A second "Fit" brings the open window forward instead of opening another.
    if (m_fit) {
        m_fit->raise();
        m_fit->activateWindow();
        ShowFitTick(true);
        return;
    }
    // If OpenFit fails, the action's tick stays off.
    if (!OpenFit(m_state)) {
        ShowFitTick(false);
        return;
    }
    // The closed callback clears the action's tick, and error texts go to the status bar's lambda
    // panel.
    m_fit = new Fit(
        m_state, [this] { ShowFitTick(false); },
        [this](const QString& text) { m_window.Status()->LambdaPanel()->setText(text); },
        &m_window);
    m_fit->show();
    ShowFitTick(true);
}

void ModelFunctionWiring::CloseFitWindow() {
    if (m_fit)
        m_fit->close();
}

ModelFunctionWiring* InstallModelFunction(core::AppState& state, core::ui::TDataForm& window) {
    // The window is the QObject parent and deletes the wiring.
    return new ModelFunctionWiring(state, window);
}

}  // namespace velora::expr::ui
