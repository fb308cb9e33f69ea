#pragma once
// "Vælg Søjler til graf" (object name "Fgraftab"): the x column, the y columns and the rows of
// the graph drawn from the table, and "Tegn graf løbende" in a table-measurement run (which
// takes one y column and the whole table). OK draws through RunGraphFromTable and stays open,
// with the focus on the field to correct, when a check refuses.

#include <QDialog>

#include "table/GraphFromTable.h"

class QCheckBox;
class QListWidget;
class QSpinBox;

namespace velora::core {
class AppState;
}

namespace velora::table::ui {

class GraphColumnsDialog final : public QDialog {
    Q_OBJECT
  public:
    explicit GraphColumnsDialog(core::AppState& state, QWidget* parent = nullptr);

    GraphColumnsForm Form() const;
    QListWidget* XList() const { return m_x; }
    QListWidget* YList() const { return m_y; }
    QSpinBox* FirstRow() const { return m_first; }
    QSpinBox* LastRow() const { return m_last; }
    QCheckBox* RunningBox() const { return m_running; }

  private:
    void Accept();

    core::AppState& m_state;
    bool m_tableRun;
    QListWidget* m_x = nullptr;
    QListWidget* m_y = nullptr;
    QSpinBox* m_first = nullptr;
    QSpinBox* m_last = nullptr;
    QCheckBox* m_running = nullptr;
};

}  // namespace velora::table::ui
