/*
 * Asks for a new time per measurement during a run. The starting text and the hint come from
 * NewIntervalDialogTexts, and OK closes only after ApplyNewInterval has taken the text.
 */
#include "acquisition/ui/NewTimeDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "acquisition/NewInterval.h"
#include "core/ui/DialogButtons.h"

namespace velora::acquisition::ui {

NewTimeDialog::NewTimeDialog(core::AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state) {
    setWindowTitle(QStringLiteral("Indtast ny tid"));
    const NewIntervalTexts texts = NewIntervalDialogTexts(state);
    m_edit = new QLineEdit(texts.Value, this);
    m_edit->setObjectName(QStringLiteral("NyTidEdit"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Tid pr måling i sekunder:"), this));
    row->addWidget(m_edit);
    row->addWidget(new QLabel(texts.Hint, this));
    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    m_ok = core::ui::AddOkCancelRow(*this, *column);
    // OK goes through Accept rather than accept, so a refused text leaves the dialog open with the
    // text selected for retyping.
    connect(m_ok, &QPushButton::clicked, this, &NewTimeDialog::Accept);
    m_edit->selectAll();
}

void NewTimeDialog::Accept() {
    if (!ApplyNewInterval(m_state, m_edit->text())) {
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    accept();
}

// True only when the dialog was accepted, which happens only after ApplyNewInterval succeeded.
bool RunNewTimeDialog(core::AppState& state, QWidget* parent) {
    NewTimeDialog dialog(state, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace velora::acquisition::ui
