#pragma once
// "Beregning af areal" (FIntegrl): the lower and upper limit (expressions) and the method.

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace velora::core {
class AppState;
}

namespace velora::graph::ui {

class IntegralDialog : public QDialog {
    Q_OBJECT
  public:
    explicit IntegralDialog(core::AppState& state, QWidget* parent = nullptr);

    QLineEdit* FromField() const { return m_from; }
    QLineEdit* ToField() const { return m_to; }
    QRadioButton* TrapezoidButton() const { return m_trapezoid; }
    QRadioButton* SimpsonButton() const { return m_simpson; }

  private:
    void TryAccept();
    core::AppState& m_state;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QRadioButton* m_trapezoid;
    QRadioButton* m_simpson;
};

// "f(t)dt", "Integral...", "&Numerisk Integration ...".
void RunIntegralDialog(core::AppState& state, QWidget* parent);

}  // namespace velora::graph::ui
