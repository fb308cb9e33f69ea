/*
 * Builds the footer shared by the choice dialogs. The show-all box and the memo go into the
 * caller's grid, the buttons go under it, and the dialog gets a vertical layout holding both. Only
 * the box and "Annuller" are wired here.
 */
#include "acquisition/ui/ChoiceFooter.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/AppState.h"

namespace velora::acquisition::ui {

ChoiceFooter BuildChoiceFooter(QDialog& dialog, core::AppState& state, QGridLayout* grid, int row,
                               QWidget* memo, std::function<void()> refill) {
    ChoiceFooter f;
    f.ShowAll = new QCheckBox(QStringLiteral("Vis alle apparater"), &dialog);
    // Starts from the state's stored flag, so the setting carries over from one dialog to the
    // next.
    f.ShowAll->setChecked(state.Serial.Choice.ShowAll);
    grid->addWidget(f.ShowAll, row, 0, 1, 2);
    grid->addWidget(memo, row + 1, 0, 1, 2);

    f.Connect = new QPushButton(QStringLiteral("Tilslut"), &dialog);
    f.Ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto* cancel = new QPushButton(QStringLiteral("Annuller"), &dialog);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(f.Connect);
    buttons->addStretch();
    buttons->addWidget(f.Ok);
    buttons->addWidget(cancel);
    // The dialog must have no layout yet; this one becomes its top-level layout and takes in the
    // grid.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    QObject::connect(f.ShowAll, &QCheckBox::toggled, &dialog,
                     [&state, refill = std::move(refill)](bool on) {
                         // The flag is stored before refill runs, so the refill reads the new
                         // value.
                         state.Serial.Choice.ShowAll = on;
                         refill();
                     });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return f;
}

}  // namespace velora::acquisition::ui
