#pragma once
// "Indstil serielt interface" (Fterminalform): speed, port, data and stop bits, parity, DTR and
// the send suffix and reply terminator in caret notation, shown from and applied through
// acquisition::TerminalLineForm.

#include <QDialog>

#include "acquisition/TerminalLineForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace velora::acquisition::ui {

class TerminalSettingsDialog final : public QDialog {
    Q_OBJECT
  public:
    TerminalSettingsDialog(const TerminalLineForm& form, QWidget* parent);
    // What the user chose.
    TerminalLineForm Form() const;

  private:
    TerminalLineForm m_form;
    QComboBox* m_baud;
    QComboBox* m_port;
    QComboBox* m_dataBits;
    QComboBox* m_stopBits;
    QComboBox* m_parity;
    QCheckBox* m_dtr;
    QLineEdit* m_sendTerm;
    QLineEdit* m_receiveTerm;
};

}  // namespace velora::acquisition::ui
