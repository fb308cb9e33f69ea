#pragma once
// "Indstilling til måling af (t,f(t)": the parameters of a timed run with one instrument, on the
// pages "Måleparametre:", "Sonder, akser:" and "Trigning:". It edits a RunParameterForm and
// applies it through the acquisition logic on OK; a refused field gets the focus.

#include <QDialog>
#include <array>
#include <vector>

#include "acquisition/FunctionChoice.h"
#include "acquisition/RunParameters.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;

namespace velora::core {
class AppState;
}

namespace velora::acquisition::ui {

class MeasureParameterDialog final : public QDialog {
    Q_OBJECT
  public:
    // sensors: the sensor list (empty when the file is missing). functions: where the
    // instrument's function list writes its choice; without it the dialog shows no list.
    MeasureParameterDialog(core::AppState& state, std::vector<Sensor> sensors,
                           QWidget* parent = nullptr, InstrumentFunctions* functions = nullptr);

    QTabWidget* Pages() const { return m_pages; }
    QLineEdit* TimeEdit() const { return m_time; }
    QLineEdit* ThresholdEdit() const { return m_threshold; }
    QSpinBox* MaxCountEdit() const { return m_maxCount; }
    QCheckBox* ReturnEachBox() const { return m_returnEach; }
    QCheckBox* AutoscaleBox() const { return m_autoscale; }
    QCheckBox* SaveContinuouslyBox() const { return m_saveContinuously; }
    QCheckBox* RestartBox() const { return m_restart; }
    QLineEdit* YFactorEdit() const { return m_yFactor; }
    QLineEdit* YOffsetEdit() const { return m_yOffset; }
    QLineEdit* YNameEdit() const { return m_yName; }
    QComboBox* SensorBox() const { return m_sensor; }
    QLineEdit* TriggerLevelEdit() const { return m_triggerLevel; }
    QRadioButton* TriggerButton(int kind) const;
    QPushButton* OkButton() const { return m_ok; }
    QLabel* MinTimeLabel() const { return m_minTime; }
    QLabel* FunctionLabel() const { return m_functionLabel; }
    QComboBox* FunctionBox() const { return m_function; }

  private:
    QWidget* BuildMeasurePage(const RunParameterLayout& layout);
    void AddFunctionRow(QFormLayout* form, QWidget* page);
    void FunctionChosen(int entry);
    QWidget* BuildProbePage();
    QWidget* BuildTriggerPage();
    void Fill();
    RunParameterForm ReadForm() const;
    void Focus(const ParameterCheck& check);
    void PageChanging(int index);
    void Accept();

    core::AppState& m_state;
    std::vector<Sensor> m_sensors;
    InstrumentFunctions* m_functions = nullptr;
    ThresholdMeaning m_thresholdMeaning = ThresholdMeaning::Change;
    RunParameterForm m_form;
    QString m_instrumentYName;
    int m_page = 0;

    QTabWidget* m_pages = nullptr;
    QLineEdit* m_time = nullptr;
    QLineEdit* m_threshold = nullptr;
    QSpinBox* m_maxCount = nullptr;
    QCheckBox* m_returnEach = nullptr;
    QCheckBox* m_autoscale = nullptr;
    QCheckBox* m_dateTime = nullptr;
    QCheckBox* m_saveContinuously = nullptr;
    QCheckBox* m_restart = nullptr;
    QLineEdit* m_xName = nullptr;
    QLineEdit* m_xFactor = nullptr;
    QLineEdit* m_yName = nullptr;
    QLineEdit* m_yFactor = nullptr;
    QLineEdit* m_yOffset = nullptr;
    QComboBox* m_sensor = nullptr;
    QLineEdit* m_triggerLevel = nullptr;
    std::array<QRadioButton*, TriggerModeCount> m_trigger{};
    QTimeEdit* m_startTime = nullptr;
    QPushButton* m_ok = nullptr;
    QLabel* m_minTime = nullptr;
    QLabel* m_functionLabel = nullptr;
    QComboBox* m_function = nullptr;
};

// Opens the dialog with the sensor list of the start folder; true when OK applied the parameters.
bool RunMeasureParameterDialog(core::AppState& state, QWidget* parent,
                               InstrumentFunctions* functions = nullptr);

}  // namespace velora::acquisition::ui
