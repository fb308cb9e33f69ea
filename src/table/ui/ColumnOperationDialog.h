#pragma once
// "Søjleoperationer" (object name "Fspec"): the time, input and output columns, the rows and the
// smoothing level of a column operation, or the sensor for a conversion. OK runs the operation
// through RunColumnOperation and stays open, with the focus on the field to correct, when a
// check refuses.

#include <QDialog>
#include <vector>

#include "acquisition/SensorList.h"
#include "table/ColumnOperations.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace velora::core {
class AppState;
}

namespace velora::table::ui {

class ColumnOperationDialog final : public QDialog {
    Q_OBJECT
  public:
    ColumnOperationDialog(core::AppState& state, ColumnOperation operation,
                          std::vector<acquisition::Sensor> sensors, QWidget* parent = nullptr);

    OperationRequest Request() const;
    QWidget* Control(OperationControl c) const;
    QComboBox* TimeList() const { return m_time; }
    QComboBox* InputList() const { return m_input; }
    QComboBox* OutputList() const { return m_output; }
    QComboBox* SensorList() const { return m_sensor; }
    QSpinBox* FirstRow() const { return m_first; }
    QSpinBox* LastRow() const { return m_last; }
    QSpinBox* Level() const { return m_level; }
    QPushButton* OkButton() const { return m_ok; }

  private:
    void Accept();

    core::AppState& m_state;
    ColumnOperation m_operation;
    std::vector<acquisition::Sensor> m_sensors;
    QComboBox* m_time = nullptr;
    QComboBox* m_input = nullptr;
    QComboBox* m_output = nullptr;
    QComboBox* m_sensor = nullptr;
    QSpinBox* m_first = nullptr;
    QSpinBox* m_last = nullptr;
    QSpinBox* m_level = nullptr;
    QPushButton* m_ok = nullptr;
};

// The menu command: reads the sensor list for a conversion ("vernier.ini ikke fundet" and OK
// disabled when it is missing) and shows the dialog.
void RunColumnOperationDialog(core::AppState& state, ColumnOperation operation, QWidget* parent);

}  // namespace velora::table::ui
