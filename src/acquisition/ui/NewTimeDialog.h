#pragma once
// "Indtast ny tid": a new interval during a run. The text is checked and applied through the
// acquisition logic; a text that is no usable interval keeps the dialog open.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace velora::core {
class AppState;
}

namespace velora::acquisition::ui {

class NewTimeDialog final : public QDialog {
    Q_OBJECT
  public:
    NewTimeDialog(core::AppState& state, QWidget* parent = nullptr);
    QLineEdit* Edit() const { return m_edit; }
    QPushButton* OkButton() const { return m_ok; }

  private:
    void Accept();

    core::AppState& m_state;
    QLineEdit* m_edit;
    QPushButton* m_ok;
};

// True when a new interval was applied.
bool RunNewTimeDialog(core::AppState& state, QWidget* parent);

}  // namespace velora::acquisition::ui
