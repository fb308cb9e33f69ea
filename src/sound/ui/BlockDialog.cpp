/*
 * Shows a block form opened from the state and writes the edits back through ApplyBlockForm. In
 * spectrum mode the start field is paired with the Fourier size list and the size field is hidden;
 * otherwise the list is hidden. Both widgets still exist and are both read on OK. The count, rate
 * and duration labels are fixed texts taken from the form when it opens.
 */
#include "sound/ui/BlockDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/DialogButtons.h"

namespace velora::sound::ui {

BlockDialog::BlockDialog(core::AppState& state, bool spectrum, QWidget* parent)
    : QDialog(parent), m_state(state), m_form(OpenBlockForm(state, spectrum)) {
    setObjectName(QStringLiteral("Four"));
    setWindowTitle(m_form.Title);
    m_start = new QLineEdit(m_form.StartText, this);
    m_start->setToolTip(m_form.StartHint);
    m_size = new QLineEdit(m_form.SizeText, this);
    m_fourier = new QComboBox(this);
    m_fourier->addItems(FourierSizeItems());
    m_fourier->setCurrentIndex(m_form.FourierItem);
    m_scan = new QCheckBox(QStringLiteral("Scan (t, f)-spektrum til memo"), this);
    // The scan box is always in the layout but is visible only when the form says so.
    m_scan->setVisible(m_form.ScanShown);

    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(m_form.CountText, this));
    column->addWidget(new QLabel(m_form.RateText, this));
    column->addWidget(new QLabel(m_form.DurationText, this));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("start:"), m_start);
    if (spectrum) {
        fields->addRow(QStringLiteral("Antal punkter:"), m_fourier);
        m_size->hide();
    } else {
        fields->addRow(QStringLiteral("Blokstørrelse:"), m_size);
        m_fourier->hide();
    }
    column->addLayout(fields);
    column->addWidget(m_scan);
    m_ok = core::ui::AddOkCancelRow(*this, *column);
    connect(m_ok, &QPushButton::clicked, this, &BlockDialog::Accept);
    // Enter in either number field runs the same check as the OK button.
    connect(m_start, &QLineEdit::returnPressed, this, &BlockDialog::Accept);
    connect(m_size, &QLineEdit::returnPressed, this, &BlockDialog::Accept);
}

void BlockDialog::Accept() {
    // All four widgets are copied into the form, including the hidden ones, which still hold their
    // opening values.
    m_form.StartText = m_start->text();
    m_form.SizeText = m_size->text();
    m_form.FourierItem = m_fourier->currentIndex();
    m_form.Scan = m_scan->isChecked();
    // The field that failed gets the focus with its text selected for retyping; only
    // BlockField::None closes the dialog.
    switch (ApplyBlockForm(m_state, m_form)) {
        case BlockField::Start:
            m_start->setFocus();
            m_start->selectAll();
            return;
        case BlockField::Size:
            m_size->setFocus();
            m_size->selectAll();
            return;
        case BlockField::None:
            accept();
    }
}

}  // namespace velora::sound::ui
