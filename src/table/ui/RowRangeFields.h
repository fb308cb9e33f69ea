#pragma once
// "Fra række:" and "Til række:", the range of data rows that the table's dialogs share.

class QFormLayout;
class QSpinBox;
class QWidget;

namespace velora::core {
class TableColumns;
}

namespace velora::table::ui {

struct RowRangeFields {
    QSpinBox* First = nullptr;
    QSpinBox* Last = nullptr;
};

// Adds the two fields to form, each limited to the table's data rows and set to first and last.
RowRangeFields AddRowRangeFields(QFormLayout& form, QWidget* parent, const core::TableColumns& t,
                                 int first, int last);

}  // namespace velora::table::ui
