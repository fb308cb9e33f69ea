// The range dialog: fields only; the checks, the sort and the statistics are in
// table/RangeCommands.

#include "table/ui/RangeDialog.h"
#include "table/ui/TableMetrics.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/ui/DialogButtons.h"
#include "table/TableCommands.h"
#include "table/ui/RowRangeFields.h"

namespace velora::table::ui {

RangeDialog::RangeDialog(core::AppState& state, RangeCommand command, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state),
      m_command(command) {
    setObjectName(QStringLiteral("Fsorter"));
    const bool sort = command == RangeCommand::Sort;
    setWindowTitle(sort ? QStringLiteral("Sorter tabel") : QStringLiteral("Statistik"));
    setMinimumWidth(kColumnDialogMinimumWidth);  // room for the whole title
    const auto& t = state.TableData;
    const RangeRequest start = RangeDialogDefaults(t);

    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    column->addLayout(form);
    m_column = new QComboBox(this);
    m_column->setObjectName(QStringLiteral("ColumnList"));
    m_column->addItems(ColumnListEntries(t));
    // Columns are 1-based and list entries 0-based: a default Column of 3 selects index 2, the
    // third entry.
    m_column->setCurrentIndex(start.Column - 1);
    form->addRow(sort ? QStringLiteral("Sorter efter:") : QStringLiteral("Søjle"), m_column);
    // The spin boxes belong to this dialog; only their pointers are kept, for Request and for
    // moving the focus.
    const RowRangeFields range = AddRowRangeFields(*form, this, t, start.FirstRow, start.LastRow);
    m_first = range.First;
    m_last = range.Last;

    QPushButton* ok = core::ui::AddOkCancelRow(*this, *column);
    // OK's clicked signal goes to Accept, not to QDialog::accept, so the dialog closes only after
    // the command has run.
    connect(ok, &QPushButton::clicked, this, &RangeDialog::Accept);
}

RangeRequest RangeDialog::Request() const {
    // Adds 1 back to the list index, so the request carries the same 1-based column that
    // RangeDialogDefaults gave. The rows are passed as shown.
    return {m_column->currentIndex() + 1, m_first->value(), m_last->value()};
}

void RangeDialog::Accept() {
    // RunRangeCommand either runs or refuses the command. Its answer names the field to focus, and
    // None means it ran, so the dialog closes.
    switch (RunRangeCommand(m_state, m_command, Request())) {
        case RangeControl::None:
            accept();
            return;
        case RangeControl::Column:
            m_column->setFocus();
            return;
        case RangeControl::FirstRow:
            m_first->setFocus();
            return;
        case RangeControl::LastRow:
            m_last->setFocus();
            return;
    }
}

}  // namespace velora::table::ui
