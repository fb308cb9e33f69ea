#pragma once
// Puts the model function into the main window: the commands "f(t)" and "Fit" of the analysis,
// mathematics and sound faces, the model dialog that the mathematics face opens, and the reset
// of the model when the store is cleared or a run is prepared.
//
// The wiring becomes the state's analysis hooks and task hooks. It passes every call that is not
// about the model on to the hooks that were installed before it, so it may be installed after
// the subsystems that install their own; one installed later must do the same for it.

#include <QObject>
#include <QPointer>

#include "core/ShellHooks.h"
#include "core/StoreHooks.h"
#include "expr/ui/Fit.h"

namespace velora::core {
class AppState;
namespace ui {
class TDataForm;
}
}  // namespace velora::core

namespace velora::expr::ui {

class ModelFunctionWiring final : public QObject,
                                  public core::IAnalysisHooks,
                                  public core::ITaskHooks {
    Q_OBJECT
  public:
    ModelFunctionWiring(core::AppState& state, core::ui::TDataForm& window);
    ~ModelFunctionWiring() override;  // the hooks it replaced are put back

    // "f(t)", "Model", "&Modelfunktion ..." and the mathematics face.
    void OpenModelDialog();
    // "Fit": opens the fit window, or brings it forward when it is open.
    void OpenFitWindow();
    void CloseFitWindow();
    Fit* FitWindow() const { return m_fit; }

    void ResetAnalysisTools() override { m_analysis->ResetAnalysisTools(); }
    void TitrationModelOff() override { m_analysis->TitrationModelOff(); }
    void ResetModelFunction() override;

    bool OpenTaskFile(core::AppState& s, const QString& path) override {
        return m_tasks->OpenTaskFile(s, path);
    }
    void ChooseApparatus(core::AppState& s) override { m_tasks->ChooseApparatus(s); }
    void OpenModelFunctionDialog(core::AppState&) override { OpenModelDialog(); }
    void MoveReadoutCursor(core::AppState& s, core::KeyCommand c, int modifiers) override {
        m_tasks->MoveReadoutCursor(s, c, modifiers);
    }
    void PageSoundView(core::AppState& s, core::KeyCommand c, bool alt) override {
        m_tasks->PageSoundView(s, c, alt);
    }

  private:
    void ShowFitTick(bool open);

    core::AppState& m_state;
    core::ui::TDataForm& m_window;
    core::IAnalysisHooks* m_analysis;
    core::ITaskHooks* m_tasks;
    QPointer<Fit> m_fit;
};

// Installs the wiring; the window owns it.
ModelFunctionWiring* InstallModelFunction(core::AppState& state, core::ui::TDataForm& window);

}  // namespace velora::expr::ui
