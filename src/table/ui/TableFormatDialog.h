#pragma once
// "Tabelformat" (object name "Fnytabel"), pages "Format" and "Udfyld": the table's size, each
// column's decimals and prefix, filling column A and "Slet alt". The dialog edits a
// TableFormatForm; "Antal decimaler" alone takes effect at once. OK applies the form through
// ApplyTableFormat and stays open on a "Minimum" or "Maximum" that is not a number.

#include <QDialog>

#include "table/TableFormat.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace velora::core {
class AppState;
}

namespace velora::table::ui {

class TableFormatDialog final : public QDialog {
    Q_OBJECT
  public:
    explicit TableFormatDialog(core::AppState& state, QWidget* parent = nullptr);

    const TableFormatForm& Form() const { return m_form; }
    QTabWidget* Pages() const { return m_pages; }
    QSpinBox* ColumnsEdit() const { return m_columns; }
    QSpinBox* RowsEdit() const { return m_rows; }
    QComboBox* ColumnList() const { return m_column; }
    QSpinBox* DecimalsEdit() const { return m_decimals; }
    QComboBox* PrefixList() const { return m_prefix; }
    QCheckBox* FillBox() const { return m_fill; }
    QLineEdit* MinimumEdit() const { return m_minimum; }
    QLineEdit* MaximumEdit() const { return m_maximum; }
    QCheckBox* ClearAllBox() const { return m_clearAll; }

  private:
    QWidget* BuildFormatPage();
    QWidget* BuildFillPage();
    void ShowColumn();
    void Accept();

    core::AppState& m_state;
    TableFormatForm m_form;
    QTabWidget* m_pages = nullptr;
    QSpinBox* m_columns = nullptr;
    QSpinBox* m_rows = nullptr;
    QComboBox* m_column = nullptr;
    QSpinBox* m_decimals = nullptr;
    QComboBox* m_prefix = nullptr;
    QCheckBox* m_fill = nullptr;
    QLineEdit* m_minimum = nullptr;
    QLineEdit* m_maximum = nullptr;
    QCheckBox* m_clearAll = nullptr;
};

}  // namespace velora::table::ui
