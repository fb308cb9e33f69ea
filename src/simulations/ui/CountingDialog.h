#pragma once
// "Måleparametre for halveringstid" / "Måleparametre for Poisson": the period, the count, the
// background and the ±√N bars of a counting run. The fields are read and checked by the logic;
// a refused field gets the focus and the dialog stays open. The dialog says how long the run
// takes; in simulation it can be run at once instead.

#include <QDialog>

#include "simulations/CountingForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::simulations::ui {

class CountingDialog final : public QDialog {
    Q_OBJECT

  public:
    CountingDialog(core::AppState& state, CountingState& counting, core::MeasurementCycle& cycle,
                   QWidget* parent);

    QLineEdit* CountField() const { return m_count; }
    QLineEdit* BackgroundField() const { return m_background; }
    QLabel* BackgroundLabel() const { return m_backgroundLabel; }
    QCheckBox* SpreadBox() const { return m_spread; }
    QListWidget* Periods() const { return m_periods; }
    QPushButton* OkButton() const { return m_ok; }
    QLabel* RunLengthLabel() const { return m_length; }
    QCheckBox* AtOnceBox() const { return m_atOnce; }
    // OK was pressed with "Kør med det samme" ticked.
    bool RunAtOnce() const;
    void Accept();

  private:
    void reject() override;

    core::AppState& m_state;
    CountingState& m_counting;
    core::MeasurementCycle& m_cycle;
    QListWidget* m_periods;
    QLineEdit* m_count;
    QLineEdit* m_background;
    QLabel* m_backgroundLabel;
    QCheckBox* m_spread;
    QLabel* m_length;
    QCheckBox* m_atOnce;
    QPushButton* m_ok;
};

}  // namespace velora::simulations::ui
