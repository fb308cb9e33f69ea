/*
 * Asks for a range of point numbers and whether to switch those points on or off for the
 * regression. Both spin boxes run from 1 to N, where N is the point count but at least 1, and
 * start from the analysis range clamped to the points. TryAccept refuses a Stop below Start.
 * RunPointsOnOffDialog runs PrepareRegressionOnOff and saves the store's range. On OK it restores
 * that range before SwitchPoints gets Start, Stop and the on choice.
 */
#include "graph/ui/PointsOnOffDialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/ui/DialogButtons.h"
#include "graph/RegressionCommands.h"

namespace velora::graph::ui {

PointsOnOffDialog::PointsOnOffDialog(core::AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Fregonf"));
    setWindowTitle(QStringLiteral("Regres on/off"));
    // With no points the range is 1..1, so the spin boxes still hold a valid value.
    const int n = static_cast<int>(std::max<std::uint32_t>(state.Store.PointCount, 1));
    m_start = new QSpinBox(this);
    m_stop = new QSpinBox(this);
    m_start->setRange(1, n);
    m_stop->setRange(1, n);
    m_start->setValue(static_cast<int>(ClampToPoints(state, state.Analysis.AnalysisFirst)));
    m_stop->setValue(static_cast<int>(ClampToPoints(state, state.Analysis.AnalysisLast)));
    auto* group = new QGroupBox(QStringLiteral("punkter vælges"), this);
    m_on = new QRadioButton(QStringLiteral("on"), group);
    m_off = new QRadioButton(QStringLiteral("off"), group);
    // Off is preselected on every opening, whatever was chosen last time.
    m_off->setChecked(true);
    auto* choices = new QVBoxLayout(group);
    choices->addWidget(m_on);
    choices->addWidget(m_off);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Start:"), m_start);
    form->addRow(QStringLiteral("Stop:"), m_stop);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(group);
    QPushButton* ok = core::ui::AddOkCancelRow(*this, *column);
    connect(ok, &QPushButton::clicked, this, &PointsOnOffDialog::TryAccept);
}

void PointsOnOffDialog::TryAccept() {
    // Equal values pass, so a single point can be switched. Start 5 with Stop 3 is refused and
    // focus goes to Start.
    if (m_stop->value() < m_start->value()) {
        m_start->setFocus();
        return;
    }
    accept();
}

void RunPointsOnOffDialog(core::AppState& state, QWidget* parent) {
    if (!PrepareRegressionOnOff(state))
        return;
    // The range as it stands after PrepareRegressionOnOff is saved here. It is written back only
    // on OK, just before SwitchPoints; cancel leaves it as it is.
    const std::uint32_t first = state.Store.RangeFirst, last = state.Store.RangeLast;
    PointsOnOffDialog dialog(state, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    state.Store.RangeFirst = first;
    state.Store.RangeLast = last;
    SwitchPoints(state, static_cast<std::uint32_t>(dialog.StartBox()->value()),
                 static_cast<std::uint32_t>(dialog.StopBox()->value()),
                 dialog.OnButton()->isChecked());
}

}  // namespace velora::graph::ui
