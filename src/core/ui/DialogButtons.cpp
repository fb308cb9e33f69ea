/*
 * Adds a right-aligned row with OK and Annuller below the dialog's other content. OK is the
 * default button, so Enter presses it, and only Annuller is connected, to reject.
 */
#include "core/ui/DialogButtons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace velora::core::ui {

QPushButton* AddOkCancelRow(QDialog& dialog, QBoxLayout& column) {
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Annuller"), &dialog);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    column.addLayout(row);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return ok;
}

}  // namespace velora::core::ui
