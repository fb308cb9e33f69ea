#pragma once
// The range dialog of "&Sorter ..." ("Sorter tabel") and "Sta&tistik ..." ("Statistik"), object
// name "Fsorter": a column and a range of rows. OK runs the command through RunRangeCommand and
// stays open, with the focus on the field to correct, when it refuses.

#include <QDialog>

#include "table/RangeCommands.h"

class QComboBox;
class QSpinBox;

namespace velora::core {
class AppState;
}

namespace velora::table::ui {

class RangeDialog final : public QDialog {
    Q_OBJECT
  public:
    RangeDialog(core::AppState& state, RangeCommand command, QWidget* parent = nullptr);

    RangeRequest Request() const;
    QComboBox* ColumnList() const { return m_column; }
    QSpinBox* FirstRow() const { return m_first; }
    QSpinBox* LastRow() const { return m_last; }

  private:
    void Accept();

    core::AppState& m_state;
    RangeCommand m_command;
    QComboBox* m_column = nullptr;
    QSpinBox* m_first = nullptr;
    QSpinBox* m_last = nullptr;
};

}  // namespace velora::table::ui
