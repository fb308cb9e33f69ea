/*
 * Builds the counting-run dialog from the view that OpenCounting returns: a list of periods, count
 * and background fields, the spread and run-at-once boxes, and a run-length label. RunLengthText
 * refreshes that label whenever the count text or the chosen period changes. OK runs Accept, which
 * passes the form to AcceptCounting under a wait cursor. A refused field takes the focus and the
 * dialog stays open; otherwise it closes as accepted. Cancel passes through CancelCounting before
 * closing, and callers read RunAtOnce after exec returns.
 */
#include "simulations/ui/CountingDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/ui/DialogButtons.h"

namespace velora::simulations::ui {

CountingDialog::CountingDialog(core::AppState& state, CountingState& counting,
                               core::MeasurementCycle& cycle, QWidget* parent)
    : QDialog(parent), m_state(state), m_counting(counting), m_cycle(cycle) {
    setObjectName(QStringLiteral("FCounter"));
    // The view is taken once here; its caption, texts, enabled spread box and background
    // visibility fix the dialog's layout for its whole life.
    const CountingView view = OpenCounting(state, counting);
    setWindowTitle(view.Caption);
    // Wide enough for the whole caption.
    setMinimumWidth(fontMetrics().horizontalAdvance(view.Caption) + 160);
    m_periods = new QListWidget(this);
    for (const CountingPeriod& p : CountingPeriods())
        m_periods->addItem(QString::fromUtf16(p.Text));
    // Starting on row 0 gives showLength and Accept a valid period index before the user picks
    // one.
    m_periods->setCurrentRow(0);
    m_count = new QLineEdit(view.CountText, this);
    m_background = new QLineEdit(view.BackgroundText, this);
    m_backgroundLabel = new QLabel(QStringLiteral("Baggrund i interval"), this);
    m_spread = new QCheckBox(QStringLiteral("Indtegn spredning"), this);
    m_spread->setToolTip(QStringLiteral(" ±rod(N) ved radioaktivitetsmålinger"));
    m_spread->setEnabled(view.SpreadEnabled);
    m_spread->setChecked(view.ShowSpread);
    m_length = new QLabel(this);
    m_atOnce = new QCheckBox(QStringLiteral("Kør med det samme"), this);
    m_atOnce->setToolTip(QStringLiteral(" Hele simuleringen beregnes uden ventetid"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Måletider / s"), this));
    column->addWidget(m_periods);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Antal målinger:"), m_count);
    // The limit text sits under the count field with an empty label, so it lines up with the
    // fields.
    fields->addRow(QString(), new QLabel(view.LimitText, this));
    fields->addRow(m_backgroundLabel, m_background);
    column->addLayout(fields);
    column->addWidget(m_spread);
    column->addWidget(m_length);
    column->addWidget(m_atOnce);
    // Only the simulated counter can be hurried; a real one counts at its own pace.
    m_atOnce->setVisible(state.Shell.SimulationOn != 0);
    m_backgroundLabel->setVisible(view.BackgroundShown);
    m_background->setVisible(view.BackgroundShown);
    // OK is wired to Accept rather than to accept, so AcceptCounting checks the form before the
    // dialog can close.
    m_ok = core::ui::AddOkCancelRow(*this, *column);
    connect(m_ok, &QPushButton::clicked, this, &CountingDialog::Accept);
    // The label is filled once at construction and then after each edit, so it never shows a stale
    // run length.
    const auto showLength = [this] {
        m_length->setText(RunLengthText(m_state, m_count->text(), m_periods->currentRow()));
    };
    connect(m_count, &QLineEdit::textChanged, this, showLength);
    connect(m_periods, &QListWidget::currentRowChanged, this, showLength);
    showLength();
}

bool CountingDialog::RunAtOnce() const {
    // result() is Accepted only after accept(), so a cancelled dialog gives false even when the
    // box is ticked. With the simulation off the box is hidden and this is false too.
    return result() == QDialog::Accepted && m_state.Shell.SimulationOn != 0 &&
           m_atOnce->isChecked();
}

void CountingDialog::Accept() {
    CountingForm form;
    form.Count = m_count->text();
    form.Background = m_background->text();
    // Guards against currentRow() returning -1 when no row is current, which would be an invalid
    // period index.
    form.PeriodIndex = std::max(0, m_periods->currentRow());
    form.ShowSpread = m_spread->isChecked();
    // The counter's set-up takes a couple of seconds.
    m_ok->setToolTip(QStringLiteral(" Apparatet indstilles, det varer et par sekunder"));
    // AcceptCounting blocks while the counter is set up; the cursor is restored before either the
    // refusal return or accept().
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CountingField refused = AcceptCounting(m_state, m_counting, m_cycle, form);
    QApplication::restoreOverrideCursor();
    // Only a refused count or background maps to a widget; any other result gives nullptr and the
    // dialog is accepted.
    QLineEdit* field = refused == CountingField::Count        ? m_count
                       : refused == CountingField::Background ? m_background
                                                              : nullptr;
    if (field != nullptr) {
        field->setFocus();
        // Selecting the refused text lets the user's next keystrokes replace it.
        field->selectAll();
        return;
    }
    accept();
}

void CountingDialog::reject() {
    // Cancel, the Escape key and the window's close button all reach this override through
    // QDialog, so the counting state is always cancelled before the dialog closes.
    CancelCounting(m_state);
    QDialog::reject();
}

}  // namespace velora::simulations::ui
