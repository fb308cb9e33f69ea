#pragma once
// "Indstilling af måleparametre" (two instruments) and "Vælg parametre:" (several): the time per
// measurement, the count, a function list per instrument and the run's options. It edits a
// MultiParameterForm and applies it through the acquisition logic; a refused field gets the
// focus and the smallest time is shown.

#include <QDialog>
#include <array>

#include "acquisition/MultiParameters.h"
#include "core/MultiCycle.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace velora::acquisition::ui {

class MultiParameterDialog final : public QDialog {
    Q_OBJECT
  public:
    MultiParameterDialog(core::AppState& state, bool several, SlotReadingSource& slots,
                         StartStepSettings& settings, bool xyGraph, QWidget* parent = nullptr);

    QLineEdit* TimeEdit() const { return m_time; }
    QLineEdit* CountEdit() const { return m_count; }
    QLabel* MinTimeLabel() const { return m_minTime; }
    // The function list of the i-th instrument (nullptr when it shows none).
    QComboBox* FunctionBox(int i) const { return m_functions[static_cast<std::size_t>(i)]; }

  private:
    MultiParameterForm ReadForm() const;
    void Accept();

    core::AppState& m_state;
    bool m_several = false;
    bool m_xyGraph = false;
    SlotReadingSource& m_slots;
    StartStepSettings& m_settings;
    core::MultiPorts m_ports;
    QLineEdit* m_time = nullptr;
    QLineEdit* m_count = nullptr;
    QLabel* m_minTime = nullptr;
    std::array<QComboBox*, core::ComPortCount> m_functions{};
    QCheckBox* m_returnEach = nullptr;
    QCheckBox* m_dateTime = nullptr;
    QCheckBox* m_saveTable = nullptr;
};

}  // namespace velora::acquisition::ui
