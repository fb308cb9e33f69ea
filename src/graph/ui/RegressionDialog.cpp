/*
 * Edits the regression settings on widgets filled from the analysis state: the type, the start and
 * stop point, a chord or secant line, the colour and whether the formula is copied into f(t).
 * Nothing reaches the state until Apply. RunRegressionDialog calls Apply only after OK, and then
 * RunRegression gets the copy choice.
 */
#include "graph/ui/RegressionDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/ui/DialogButtons.h"
#include "graph/RegressionCommands.h"
#include "graph/ui/ColourChoice.h"

namespace velora::graph::ui {

namespace {

// Builds a point-number spin box limited to 1..N, where N is the point count but at least 1, and
// set to the value clamped to the points.
QSpinBox* PointBox(const core::AppState& state, std::uint32_t value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    // Only the points there are: a stale value beyond N must not enter the fit.
    box->setRange(1, static_cast<int>(std::max<std::uint32_t>(state.Store.PointCount, 1)));
    box->setValue(static_cast<int>(ClampToPoints(state, value)));
    box->setToolTip(QStringLiteral("Nummer eller tid (decimaltal)"));
    box->setStatusTip(QStringLiteral(" Nummer eller tid (decimaltal)"));
    return box;
}

}  // namespace

RegressionDialog::RegressionDialog(core::AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state) {
    setObjectName(QStringLiteral("FRegres"));
    setWindowTitle(QStringLiteral(" Lineær regression"));
    const auto& a = state.Analysis;
    m_type = new QComboBox(this);
    m_type->addItems({QStringLiteral(" ax + b"), QStringLiteral(" ax"), QStringLiteral(" b")});
    // A stored type outside 0..2 is shown as the nearest one. For example, -1 shows " ax + b" and
    // 5 shows " b".
    m_type->setCurrentIndex(std::clamp(a.RegressionType, 0, 2));
    m_start = PointBox(state, a.AnalysisFirst, this);
    m_stop = PointBox(state, a.AnalysisLast, this);

    auto* lineKind = new QGroupBox(QStringLiteral("Regreslinie:"), this);
    m_chord = new QRadioButton(QStringLiteral("korde"), lineKind);
    m_chord->setToolTip(QStringLiteral("Linie tegnes fra start til stop"));
    m_secant = new QRadioButton(QStringLiteral("sekant"), lineKind);
    m_secant->setToolTip(QStringLiteral("fuld linie, stiplet udenfor start-stop"));
    (a.SecantLine ? m_secant : m_chord)->setChecked(true);
    auto* kindColumn = new QVBoxLayout(lineKind);
    kindColumn->addWidget(m_chord);
    kindColumn->addWidget(m_secant);

    m_colours = new ColourChoice(a.RegressionColour, this);
    m_copy = new QCheckBox(QStringLiteral("Kopi forskrift til f(t)"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Type"), m_type);
    form->addRow(QStringLiteral("Start"), m_start);
    form->addRow(QStringLiteral("Stop"), m_stop);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(lineKind);
    column->addWidget(m_colours);
    column->addWidget(m_copy);
    QPushButton* ok = core::ui::AddOkCancelRow(*this, *column);
    // OK accepts at once because the combo box and the spin boxes can only hold values in their
    // ranges. Start and stop are not checked against each other.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void RegressionDialog::Apply() {
    auto& a = m_state.Analysis;
    // The type is stored as the combo index: 0 for ax + b, 1 for ax, 2 for b.
    a.RegressionType = m_type->currentIndex();
    a.SecantLine = m_secant->isChecked();
    a.RegressionColour = m_colours->Colour();
    a.AnalysisFirst = static_cast<std::uint32_t>(m_start->value());
    a.AnalysisLast = static_cast<std::uint32_t>(m_stop->value());
}

bool RegressionDialog::CopyToModel() const {
    return m_copy->isChecked();
}

void RunRegressionDialog(core::AppState& state, QWidget* parent) {
    // If PrepareRegression refuses, neither the dialog nor the fit runs.
    if (!PrepareRegression(state))
        return;
    RegressionDialog dialog(state, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Apply comes before RunRegression so that the fit uses the settings just chosen.
    dialog.Apply();
    RunRegression(state, dialog.CopyToModel());
}

}  // namespace velora::graph::ui
