#pragma once
// "Blokstørrelse og start": which block of the samples the graph shows, or which samples a
// spectrum takes. It edits a BlockForm; a start or size outside the samples keeps the dialog
// open with the focus on that field. Enter in either number field acts as OK.

#include <QDialog>

#include "sound/SoundForms.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace velora::core {
class AppState;
}

namespace velora::sound::ui {

class BlockDialog final : public QDialog {
    Q_OBJECT
  public:
    BlockDialog(core::AppState& state, bool spectrum, QWidget* parent = nullptr);

    QLineEdit* StartEdit() const { return m_start; }
    QLineEdit* SizeEdit() const { return m_size; }
    QComboBox* FourierList() const { return m_fourier; }
    QCheckBox* ScanBox() const { return m_scan; }
    QPushButton* OkButton() const { return m_ok; }

  private:
    void Accept();

    core::AppState& m_state;
    BlockForm m_form;
    QLineEdit* m_start;
    QLineEdit* m_size;
    QComboBox* m_fourier;
    QCheckBox* m_scan;
    QPushButton* m_ok;
};

}  // namespace velora::sound::ui
