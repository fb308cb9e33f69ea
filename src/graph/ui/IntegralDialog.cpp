/*
 * Shows the area calculation's lower and upper limit as editable expressions and its method as two
 * radio buttons, all starting from the analysis state. OK runs TryAccept, which closes the dialog
 * only once both fields read as expressions, and then writes the limits and the method into the
 * state. RunIntegralDialog first calls PrepareIntegral and saves the two limits. On cancel it puts
 * the limits back; on OK it calls RunIntegral.
 */
#include "graph/ui/IntegralDialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/ui/DialogButtons.h"
#include "expr/ModelFunction.h"
#include "graph/AnalysisCommands.h"
#include "graph/LabelFormat.h"
#include "graph/ui/ExpressionField.h"

namespace velora::graph::ui {

IntegralDialog::IntegralDialog(core::AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state) {
    setObjectName(QStringLiteral("FIntegrl"));
    setWindowTitle(QStringLiteral("Beregning af areal"));
    const auto& a = state.Analysis;
    const QChar decimal = state.Config.DecimalSeparator;
    // The limits start as text made from the stored values with the configured decimal separator.
    m_from = new QLineEdit(FormatValue(2, a.IntegralFrom, decimal), this);
    m_to = new QLineEdit(FormatValue(2, a.IntegralTo, decimal), this);
    auto* method = new QGroupBox(QStringLiteral("metode:"), this);
    m_trapezoid = new QRadioButton(QStringLiteral("trapez"), method);
    m_simpson = new QRadioButton(QStringLiteral("simpson"), method);
    (a.IntegralMethod == core::IntegralTrapezoid ? m_trapezoid : m_simpson)->setChecked(true);
    auto* choices = new QVBoxLayout(method);
    choices->addWidget(m_trapezoid);
    choices->addWidget(m_simpson);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nedre grænse:"), m_from);
    form->addRow(QStringLiteral("Øvre grænse:"), m_to);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(method);
    QPushButton* ok = core::ui::AddOkCancelRow(*this, *column);
    connect(ok, &QPushButton::clicked, this, &IntegralDialog::TryAccept);
}

void IntegralDialog::TryAccept() {
    // The lower field is read first. If it fails, the upper field is not read and the dialog stays
    // open with the state untouched.
    const auto from = ReadExpressionField(m_state, m_from);
    if (!from)
        return;
    const auto to = ReadExpressionField(m_state, m_to);
    if (!to)
        return;
    auto& a = m_state.Analysis;
    a.IntegralFrom = *from;
    a.IntegralTo = *to;
    if (m_trapezoid->isChecked()) {
        a.IntegralMethod = core::IntegralTrapezoid;
    } else {
        // The one simpson button maps to two methods, chosen by the store's kind of data: points
        // data gives IntegralSimpsonData, any other kind IntegralSimpsonModel.
        a.IntegralMethod = m_state.Store.DataKind == expr::DataKindPoints
                               ? core::IntegralSimpsonData
                               : core::IntegralSimpsonModel;
    }
    accept();
}

void RunIntegralDialog(core::AppState& state, QWidget* parent) {
    // When PrepareIntegral refuses, no dialog is shown.
    if (!PrepareIntegral(state))
        return;
    const double from = state.Analysis.IntegralFrom, to = state.Analysis.IntegralTo;
    IntegralDialog dialog(state, parent);
    // Cancel or close returns the limits to the values they had after PrepareIntegral.
    if (dialog.exec() != QDialog::Accepted) {
        state.Analysis.IntegralFrom = from;
        state.Analysis.IntegralTo = to;
        return;
    }
    RunIntegral(state);
}

}  // namespace velora::graph::ui
