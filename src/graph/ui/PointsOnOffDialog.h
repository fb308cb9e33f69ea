#pragma once
// "Regres on/off" (Fregonf): switches the points Start..Stop on or off for the regression.

#include <QDialog>

class QRadioButton;
class QSpinBox;

namespace velora::core {
class AppState;
}

namespace velora::graph::ui {

class PointsOnOffDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PointsOnOffDialog(core::AppState& state, QWidget* parent = nullptr);

    QSpinBox* StartBox() const { return m_start; }
    QSpinBox* StopBox() const { return m_stop; }
    QRadioButton* OnButton() const { return m_on; }
    QRadioButton* OffButton() const { return m_off; }

  private:
    void TryAccept();
    QSpinBox* m_start;
    QSpinBox* m_stop;
    QRadioButton* m_on;
    QRadioButton* m_off;
};

// "+/-", "Regres on/off ...", "Data &ON/OFF ved regression ...".
void RunPointsOnOffDialog(core::AppState& state, QWidget* parent);

}  // namespace velora::graph::ui
