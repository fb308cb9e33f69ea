/*
 * Edits a TerminalLineForm for the serial line: baud rate, port, data bits, stop bits, parity, DTR
 * and the send and receive terminators. The constructor maps each form value to a widget, and Form
 * maps the widgets back onto a copy of the starting form. OK only accepts; nothing is checked or
 * applied here.
 */
#include "acquisition/ui/TerminalSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/DialogButtons.h"

namespace velora::acquisition::ui {

namespace {

// Makes a named combo box, fills it with the entries and selects the given index.
QComboBox* Choice(QWidget* parent, const char* name, const QStringList& entries, int current) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(entries);
    box->setCurrentIndex(current);
    return box;
}

}  // namespace

TerminalSettingsDialog::TerminalSettingsDialog(const TerminalLineForm& form, QWidget* parent)
    : QDialog(parent), m_form(form) {
    setObjectName(QStringLiteral("Fterminalform"));
    setWindowTitle(QStringLiteral("Indstil serielt interface"));
    m_baud = Choice(this, "BaudBox", TerminalBaudEntries(), form.BaudEntry);
    m_port = Choice(this, "PortBox", form.PortEntries, form.PortEntry);
    // Data bits of 7 select index 0 and any other value selects "8". For example, a value of 5
    // shows as 8 and comes back from Form as 8.
    m_dataBits = Choice(this, "DataBitsBox", {QStringLiteral("7"), QStringLiteral("8")},
                        form.DataBits == 7 ? 0 : 1);
    // Only 2 selects "2"; any other value shows and returns as 1.
    m_stopBits = Choice(this, "StopBitsBox", {QStringLiteral("1"), QStringLiteral("2")},
                        form.StopBits == 2 ? 1 : 0);
    m_parity = Choice(this, "ParityBox", TerminalParityEntries(), form.ParityEntry);
    m_dtr = new QCheckBox(QStringLiteral("DTR"), this);
    m_dtr->setObjectName(QStringLiteral("DtrBox"));
    m_dtr->setChecked(form.Dtr);
    m_sendTerm = new QLineEdit(form.SendTerm, this);
    m_sendTerm->setObjectName(QStringLiteral("SendTerm"));
    m_receiveTerm = new QLineEdit(form.ReceiveTerm, this);
    m_receiveTerm->setObjectName(QStringLiteral("ModtagTerm"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Baudrate:"), m_baud);
    fields->addRow(QStringLiteral("Port:"), m_port);
    fields->addRow(QStringLiteral("databits:"), m_dataBits);
    fields->addRow(QStringLiteral("stopbits:"), m_stopBits);
    fields->addRow(QStringLiteral("paritet:"), m_parity);
    fields->addRow(QString(), m_dtr);
    fields->addRow(QStringLiteral("SendTerm"), m_sendTerm);
    fields->addRow(QStringLiteral("ModtagTerm"), m_receiveTerm);
    auto* column = new QVBoxLayout(this);
    column->addLayout(fields);
    QPushButton* ok = core::ui::AddOkCancelRow(*this, *column);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

TerminalLineForm TerminalSettingsDialog::Form() const {
    // Starting from the stored form keeps the fields the dialog does not edit, such as
    // PortEntries.
    TerminalLineForm form = m_form;
    form.BaudEntry = m_baud->currentIndex();
    form.PortEntry = m_port->currentIndex();
    form.DataBits = m_dataBits->currentIndex() == 0 ? 7 : 8;
    form.StopBits = m_stopBits->currentIndex() == 1 ? 2 : 1;
    form.ParityEntry = m_parity->currentIndex();
    form.Dtr = m_dtr->isChecked();
    form.SendTerm = m_sendTerm->text();
    form.ReceiveTerm = m_receiveTerm->text();
    return form;
}

}  // namespace velora::acquisition::ui
