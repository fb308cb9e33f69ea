#pragma once
// The window half of the model function: the commands "f(t)" and "Fit" of the analysis,
// mathematics and sound faces, the model dialog that the mathematics face opens, and the fit
// window that a reset of the model closes.

#include <QObject>
#include <QPointer>

#include "expr/ui/FitWindow.h"

namespace velora::core {
class AppState;
namespace ui {
class MainWindow;
}
}  // namespace velora::core

namespace velora::expr::ui {

// Lives as long as the window (the composition root holds it).
class ModelFunctionWiring final : public QObject {
    Q_OBJECT
  public:
    ModelFunctionWiring(core::AppState& state, core::ui::MainWindow& window);

    // Fills the window's model slots: closing the fit window and opening the model dialog.
    void FillSlots();

    // "f(t)", "Model", "&Modelfunktion ..." and the mathematics face.
    void OpenModelDialog();
    // "Fit": opens the fit window, or brings it forward when it is open.
    void OpenFitWindow();
    void CloseFitWindow();
    FitWindow* CurrentFitWindow() const { return m_fit; }

  private:
    void ShowFitTick(bool open);

    core::AppState& m_state;
    core::ui::MainWindow& m_window;
    QPointer<FitWindow> m_fit;
};

}  // namespace velora::expr::ui
