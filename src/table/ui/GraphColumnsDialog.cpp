// The graph dialog's widgets; the checks and the graph are in table/GraphFromTable.

#include "table/ui/GraphColumnsDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/ui/DialogButtons.h"
#include "table/TableCommands.h"
#include "table/ui/RowRangeFields.h"

namespace velora::table::ui {

// m_tableRun is read once here and fixes the y selection mode and which fields are visible for the
// life of the dialog.
GraphColumnsDialog::GraphColumnsDialog(core::AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state),
      m_tableRun(TableMeasurementMode(state)) {
    setObjectName(QStringLiteral("Fgraftab"));
    setWindowTitle(QStringLiteral("Vælg Søjler til graf"));
    const auto& t = state.TableData;
    const GraphColumnsForm start = GraphColumnsDefaults(state);
    const QStringList entries = ColumnListEntries(t);

    auto* column = new QVBoxLayout(this);
    auto* lists = new QGridLayout;
    column->addLayout(lists);
    lists->addWidget(new QLabel(QStringLiteral("Xakse: "), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Yakse: "), this), 0, 1);
    m_x = new QListWidget(this);
    m_x->setObjectName(QStringLiteral("XListBox"));
    m_x->addItems(entries);
    m_x->setCurrentRow(start.XColumn - 1);
    m_y = new QListWidget(this);
    m_y->setObjectName(QStringLiteral("YListBox"));
    m_y->addItems(entries);
    // A table-measurement run takes a single y column; otherwise several may be selected.
    m_y->setSelectionMode(m_tableRun ? QAbstractItemView::SingleSelection
                                     : QAbstractItemView::ExtendedSelection);
    for (const int c : start.YColumns) {
        // item() gives null for a row outside the list, so a default column the list does not hold
        // is skipped.
        if (QListWidgetItem* item = m_y->item(c - 1))
            item->setSelected(true);
    }
    lists->addWidget(m_x, 1, 0);
    lists->addWidget(m_y, 1, 1);

    auto* form = new QFormLayout;
    column->addLayout(form);
    const RowRangeFields range = AddRowRangeFields(*form, this, t, start.FirstRow, start.LastRow);
    m_first = range.First;
    m_last = range.Last;
    m_running = new QCheckBox(QStringLiteral("Tegn graf løbende"), this);
    m_running->setObjectName(QStringLiteral("RunningBox"));
    m_running->setChecked(start.DrawWhileRunning);
    form->addRow(m_running);
    // A table-measurement run draws the whole table; the box is for it alone.
    m_first->setVisible(!m_tableRun);
    m_last->setVisible(!m_tableRun);
    // The row labels are hidden with their fields, so no bare label is left.
    form->labelForField(m_first)->setVisible(!m_tableRun);
    form->labelForField(m_last)->setVisible(!m_tableRun);
    m_running->setVisible(m_tableRun);

    QPushButton* ok = core::ui::AddOkCancelRow(*this, *column);
    connect(ok, &QPushButton::clicked, this, &GraphColumnsDialog::Accept);
}

// Y columns come out in list order whatever order they were selected in. In a table run the hidden
// row fields are ignored: the rows are 1 to the last-row field's maximum.
GraphColumnsForm GraphColumnsDialog::Form() const {
    GraphColumnsForm f;
    f.XColumn = m_x->currentRow() + 1;
    for (int i = 0; i < m_y->count(); ++i) {
        if (m_y->item(i)->isSelected())
            f.YColumns.push_back(i + 1);
    }
    f.FirstRow = m_tableRun ? 1 : m_first->value();
    f.LastRow = m_tableRun ? m_last->maximum() : m_last->value();
    f.DrawWhileRunning = m_running->isChecked();
    return f;
}

// Only None closes the dialog; each other result puts the focus on its control and keeps the
// dialog open.
void GraphColumnsDialog::Accept() {
    switch (RunGraphFromTable(m_state, Form())) {
        case GraphControl::None:
            accept();
            return;
        case GraphControl::XColumn:
            m_x->setFocus();
            return;
        case GraphControl::YColumns:
            m_y->setFocus();
            return;
        case GraphControl::FirstRow:
            m_first->setFocus();
            return;
    }
}

}  // namespace velora::table::ui
