/*
 * Asks for the point t, the step dt and the colour of a tangent, then draws it. RunTangentDialog
 * takes the starting values from StartOfTangent, shows the dialog modally and passes T and Dt to
 * DrawTangent only when the dialog is accepted. TryAccept reads both fields before it stores
 * anything, so a refused field leaves the dialog open with the stored values and the colour
 * untouched.
 */
#include "graph/ui/TangentDialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/ui/DialogButtons.h"
#include "expr/ModelText.h"
#include "graph/AnalysisCommands.h"
#include "graph/LabelFormat.h"
#include "graph/ui/ColourChoice.h"
#include "graph/ui/ExpressionField.h"

namespace velora::graph::ui {

TangentDialog::TangentDialog(core::AppState& state, double t, double dt, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state) {
    setObjectName(QStringLiteral("FTangent"));
    setWindowTitle(QStringLiteral("Tangent i (t,f(t))"));
    const QChar decimal = state.Config.DecimalSeparator;
    m_tField = new QLineEdit(FormatValue(6, t, decimal), this);
    m_dtField = new QLineEdit(FormatValue(6, dt, decimal), this);
    m_colours = new ColourChoice(state.Analysis.TangentColour, this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("t:"), m_tField);
    form->addRow(QStringLiteral("dt:"), m_dtField);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(m_colours);
    QPushButton* ok = core::ui::AddOkCancelRow(*this, *column);
    connect(ok, &QPushButton::clicked, this, &TangentDialog::TryAccept);
}

// Connected to OK. Each early return keeps the dialog open, with m_t, m_dt and the shared colour
// as they were.
void TangentDialog::TryAccept() {
    const auto t = ReadExpressionField(m_state, m_tField);
    if (!t)
        return;
    const auto dt = ReadExpressionField(m_state, m_dtField);
    if (!dt)
        return;
    // The step is kept for the next tangent, so it must be a plain number too.
    if (!expr::ReadNumber(m_dtField->text())) {
        // Focus returns to dt, so the user can replace an expression there with a plain number.
        m_dtField->setFocus();
        return;
    }
    m_t = *t;
    m_dt = *dt;
    // The colour reaches the shared state only here. Cancel leaves TangentColour as it was.
    m_state.Analysis.TangentColour = m_colours->Colour();
    accept();
}

void RunTangentDialog(core::AppState& state, QWidget* parent) {
    const TangentStart start = StartOfTangent(state);
    TangentDialog dialog(state, start.T, start.Dt, parent);
    // Cancel or closing the window draws nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    DrawTangent(state, dialog.T(), dialog.Dt());
}

}  // namespace velora::graph::ui
