/*
 * Builds the two widget groups the print dialogs share: a copies spin box added as a form row, and
 * a left-aligned row of set-up and preview buttons appended to a column layout. Each returns the
 * new widgets, parented to the given widget, so the caller can read or connect them.
 */
#include "print/ui/PrintDialogParts.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "core/PrintSettings.h"

namespace velora::print::ui {

QSpinBox* AddCopiesField(QFormLayout& form, QWidget* parent, int copies) {
    auto* field = new QSpinBox(parent);
    field->setObjectName(QStringLiteral("CopiesField"));
    field->setRange(1, core::PrintCopiesLimit);
    // QSpinBox clamps to the range set above, so a copies value of 0 shows as 1.
    field->setValue(copies);
    form.addRow(QStringLiteral("Antal kopier:"), field);
    return field;
}

PrintButtons AddPrintButtons(QBoxLayout& column, QWidget* parent, const QString& setupCaption) {
    PrintButtons b;
    b.Setup = new QPushButton(setupCaption, parent);
    b.Setup->setObjectName(QStringLiteral("SetupButton"));
    b.Setup->setAutoDefault(false);
    b.Preview = new QPushButton(QStringLiteral("Vis udskrift..."), parent);
    b.Preview->setObjectName(QStringLiteral("PreviewButton"));
    b.Preview->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addWidget(b.Setup);
    row->addWidget(b.Preview);
    row->addStretch(1);
    column.addLayout(row);
    return b;
}

}  // namespace velora::print::ui
