// The table format dialog's widgets; what OK does is in table/TableFormat.

#include "table/ui/TableFormatDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/ui/DialogButtons.h"
#include "table/TableCommands.h"

namespace velora::table::ui {

// m_form is built from the table data and the decimal separator before any page exists, because
// both page builders read their starting values from it.
TableFormatDialog::TableFormatDialog(core::AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state),
      m_form(TableFormatFormOf(state.TableData, state.Config.DecimalSeparator)) {
    setObjectName(QStringLiteral("Fnytabel"));
    setWindowTitle(QStringLiteral("Tabelformat"));
    m_pages = new QTabWidget(this);
    m_pages->addTab(BuildFormatPage(), QStringLiteral("Format"));
    m_pages->addTab(BuildFillPage(), QStringLiteral("Udfyld"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_pages);
    // OK is routed to the private Accept rather than straight to accept(), so the dialog closes
    // only when ApplyTableFormat reports no faulty field.
    QPushButton* ok = core::ui::AddOkCancelRow(*this, *column);
    connect(ok, &QPushButton::clicked, this, &TableFormatDialog::Accept);
    // Runs once both pages exist, to fill the decimals and prefix of the column the form starts
    // on.
    ShowColumn();
}

QWidget* TableFormatDialog::BuildFormatPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    m_columns = new QSpinBox(page);
    m_columns->setObjectName(QStringLiteral("SpinEdit1"));
    m_columns->setRange(1, core::ColumnCount);
    m_columns->setValue(m_form.Columns);
    form->addRow(QStringLiteral("Antal søjler"), m_columns);
    m_rows = new QSpinBox(page);
    m_rows->setObjectName(QStringLiteral("SpinEdit2"));
    m_rows->setRange(1, core::TableDataRowLimit);
    m_rows->setValue(m_form.Rows);
    form->addRow(QStringLiteral("Antal rækker"), m_rows);
    m_column = new QComboBox(page);
    m_column->setObjectName(QStringLiteral("ComboBox1"));
    const auto& t = m_state.TableData;
    for (int c = 1; c <= core::ColumnCount; ++c)
        m_column->addItem(ColumnLetter(c) + QStringLiteral(": ") + t.Cells[c][1]);
    // The list is 0-based while columns count from 1: column 1 (A) is index 0.
    m_column->setCurrentIndex(m_form.Column - 1);
    form->addRow(QStringLiteral("Søjle"), m_column);
    m_decimals = new QSpinBox(page);
    m_decimals->setObjectName(QStringLiteral("SpinEdit3"));
    // The spin box gets no value here; ShowColumn sets it from the chosen column.
    m_decimals->setRange(MinFormatDecimals, MaxFormatDecimals);
    form->addRow(QStringLiteral("Antal decimaler"), m_decimals);
    m_prefix = new QComboBox(page);
    m_prefix->setObjectName(QStringLiteral("ComboBox2"));
    for (int k = 0; k < PrefixCount; ++k)
        m_prefix->addItem(PrefixCaption(k));
    form->addRow(QStringLiteral("Prefix"), m_prefix);

    connect(m_column, &QComboBox::currentIndexChanged, this, &TableFormatDialog::ShowColumn);
    // A decimals change is written to the table at once for the column in the form, unlike the
    // other fields; ShowColumn blocks this signal so that merely showing a column does not write.
    connect(m_decimals, &QSpinBox::valueChanged, this,
            [this](int decimals) { SetColumnDecimals(m_state, m_form.Column, decimals); });
    connect(m_prefix, &QComboBox::currentIndexChanged, this, [this](int k) {
        // Index -1 (no current item) is skipped; a prefix is only kept in the form until OK
        // applies it.
        if (k >= 0)
            m_form.Prefix[static_cast<std::size_t>(m_form.Column)] = static_cast<std::uint8_t>(k);
    });
    return page;
}

QWidget* TableFormatDialog::BuildFillPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    m_fill = new QCheckBox(QStringLiteral("Udfyld søjle A"), page);
    m_fill->setObjectName(QStringLiteral("CheckBox1"));
    form->addRow(m_fill);
    m_minimum = new QLineEdit(m_form.Minimum, page);
    m_minimum->setObjectName(QStringLiteral("MinEdit"));
    form->addRow(QStringLiteral("Minimum"), m_minimum);
    m_maximum = new QLineEdit(m_form.Maximum, page);
    m_maximum->setObjectName(QStringLiteral("MaxEdit"));
    form->addRow(QStringLiteral("Maximum"), m_maximum);
    m_clearAll = new QCheckBox(QStringLiteral("Slet alt"), page);
    m_clearAll->setObjectName(QStringLiteral("CheckBox2"));
    form->addRow(m_clearAll);
    return page;
}

// The chosen column's decimals and working prefix; a text column has neither.
void TableFormatDialog::ShowColumn() {
    // The list index is 0-based, so index 2 becomes column 3 (C).
    m_form.Column = m_column->currentIndex() + 1;
    const auto& t = m_state.TableData;
    // Both blockers last to the end of the function, so setting the values below fires neither
    // handler.
    const QSignalBlocker blockDecimals(m_decimals);
    const QSignalBlocker blockPrefix(m_prefix);
    m_decimals->setValue(t.ColumnDecimals[m_form.Column]);
    m_prefix->setCurrentIndex(m_form.Prefix[static_cast<std::size_t>(m_form.Column)]);
    // A text column disables both boxes but still shows the stored values.
    const bool numeric = !t.ColumnIsText[m_form.Column];
    m_decimals->setEnabled(numeric);
    m_prefix->setEnabled(numeric);
}

void TableFormatDialog::Accept() {
    // Only these fields are read at OK; decimals already reached the table and the prefix is
    // already in the form.
    m_form.Columns = m_columns->value();
    m_form.Rows = m_rows->value();
    m_form.FillColumnA = m_fill->isChecked();
    m_form.Minimum = m_minimum->text();
    m_form.Maximum = m_maximum->text();
    m_form.ClearAll = m_clearAll->isChecked();
    // ApplyTableFormat returns the control whose text it could not use, or None when the format
    // was applied.
    switch (ApplyTableFormat(m_state, m_form)) {
        case FormatControl::None:
            accept();
            return;
        case FormatControl::Minimum:
            // Index 1 is "Udfyld", the second page added in the constructor, where the faulty
            // field lives.
            m_pages->setCurrentIndex(1);
            m_minimum->setFocus();
            return;
        case FormatControl::Maximum:
            m_pages->setCurrentIndex(1);
            m_maximum->setFocus();
            return;
    }
}

}  // namespace velora::table::ui
