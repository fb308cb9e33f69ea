#pragma once
// "Rediger overtoner": the relative amplitudes of the fundamental and ten overtones in a grid,
// with the instrument presets. OK stores the values as it reads them; a bad one stops it with
// its message and the dialog stays open.

#include <QDialog>

#include "sound/ToneBuffers.h"

class QComboBox;
class QTableWidget;

namespace velora::core {
class AppState;
}

namespace velora::sound::ui {

class OvertoneDialog final : public QDialog {
  public:
    OvertoneDialog(core::AppState& state, QWidget* parent);
    QTableWidget* Grid() const { return m_grid; }
    QComboBox* Presets() const { return m_presets; }
    void Accept();

  private:
    void Fill();

    core::AppState& m_state;
    QTableWidget* m_grid;
    QComboBox* m_presets;
};

}  // namespace velora::sound::ui
