/*
 * Two modal settings dialogs that fill their widgets from a form loaded out of the shared app
 * state and tone state, then pack the widgets back into a form when OK is clicked. The apply
 * function either names the field it refused or returns None. On a refusal the dialog focuses and
 * selects that field and stays open; on None it closes as Accepted. The amplitude dialog enables
 * the frequency and X fields only while their checkboxes are ticked. The sweep dialog recomputes
 * its count and total-time labels on every edit of its four inputs.
 */
#include "sound/ui/ToneRunDialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/NumberText.h"
#include "core/ui/DialogButtons.h"

namespace velora::sound::ui {

namespace {

// Moves the keyboard focus to the refused field and selects its whole text, so the next keystroke
// replaces the bad value; accept() is not called, so the dialog stays open.
void Refuse(QLineEdit* field) {
    field->setFocus();
    field->selectAll();
}

}  // namespace

AmplitudeDialog::AmplitudeDialog(core::AppState& state, ToneState& tones, QWidget* parent)
    : QDialog(parent), m_state(state), m_tones(tones) {
    setObjectName(QStringLiteral("FSoundAmplitude"));
    setWindowTitle(QStringLiteral("Lydkort, amplitude"));
    // All initial texts and tick states come from this one loaded form, so the widgets start with
    // whatever LoadAmplitudeForm derives from state and tones.
    const AmplitudeForm f = LoadAmplitudeForm(state, tones);
    m_interval = new QLineEdit(f.Interval, this);
    m_count = new QLineEdit(f.Count, this);
    m_frequency = new QLineEdit(f.Frequency, this);
    m_xStart = new QLineEdit(f.XStart, this);
    m_xStep = new QLineEdit(f.XStep, this);
    m_toneOn = new QCheckBox(QStringLiteral("Lav lyd vha. pc"), this);
    m_xInCm = new QCheckBox(QStringLiteral("Skaler X-aksen i cm"), this);
    m_returnEach = new QCheckBox(QStringLiteral("»Retur« for hver måling"), this);
    m_autoscale = new QCheckBox(QStringLiteral("Autoscale"), this);
    m_dateTime = new QCheckBox(QStringLiteral("Indsæt Dato og tid"), this);
    m_toneOn->setChecked(f.ToneOn);
    m_xInCm->setChecked(f.XInCm);
    m_returnEach->setChecked(f.ReturnEach);
    m_autoscale->setChecked(f.Autoscale);
    m_dateTime->setChecked(f.DateTime);

    auto* column = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Tid pr måling i sekunder:"), m_interval);
    // The hint row has an empty label; the smallest interval is written with one decimal and the
    // configured decimal separator, matching how the user types numbers.
    fields->addRow(QString(), new QLabel(QStringLiteral("mindste tid ") +
                                             core::FixedText(AmplitudeSmallestInterval, 1,
                                                             state.Config.DecimalSeparator),
                                         this));
    // The range in the label is built from ToneCountLimit, so the text cannot drift from the limit
    // itself.
    fields->addRow(
        QStringLiteral("Max antal målinger: [1..") + core::IntegerText(ToneCountLimit) + u']',
        m_count);
    fields->addRow(m_toneOn);
    fields->addRow(QStringLiteral("Frekvens:"), m_frequency);
    fields->addRow(m_xInCm);
    fields->addRow(QStringLiteral("Xstart"), m_xStart);
    fields->addRow(QStringLiteral("Xstep:"), m_xStep);
    column->addLayout(fields);
    for (QCheckBox* b : {m_returnEach, m_autoscale, m_dateTime})
        column->addWidget(b);
    QPushButton* ok = core::ui::AddOkCancelRow(*this, *column);
    connect(ok, &QPushButton::clicked, this, &AmplitudeDialog::Accept);
    connect(m_toneOn, &QCheckBox::toggled, this, &AmplitudeDialog::UpdateEnabled);
    connect(m_xInCm, &QCheckBox::toggled, this, &AmplitudeDialog::UpdateEnabled);
    // Runs once after the connects so the enabled states match the loaded ticks before any toggle;
    // without it every field would start enabled.
    UpdateEnabled();
}

// The frequency field follows m_toneOn and both X fields follow m_xInCm; a disabled field keeps
// its text.
void AmplitudeDialog::UpdateEnabled() {
    m_frequency->setEnabled(m_toneOn->isChecked());
    m_xStart->setEnabled(m_xInCm->isChecked());
    m_xStep->setEnabled(m_xInCm->isChecked());
}

void AmplitudeDialog::Accept() {
    // Every field is read, whether enabled or not, so ApplyAmplitudeForm receives the complete
    // form and decides which values matter.
    AmplitudeForm f;
    f.Interval = m_interval->text();
    f.Count = m_count->text();
    f.Frequency = m_frequency->text();
    f.XStart = m_xStart->text();
    f.XStep = m_xStep->text();
    f.ToneOn = m_toneOn->isChecked();
    f.XInCm = m_xInCm->isChecked();
    f.ReturnEach = m_returnEach->isChecked();
    f.Autoscale = m_autoscale->isChecked();
    f.DateTime = m_dateTime->isChecked();
    // Each refused field maps to its own line edit, and only None closes the dialog with Accepted.
    switch (ApplyAmplitudeForm(m_state, m_tones, f)) {
        case AmplitudeField::Interval:
            return Refuse(m_interval);
        case AmplitudeField::Count:
            return Refuse(m_count);
        case AmplitudeField::Frequency:
            return Refuse(m_frequency);
        case AmplitudeField::XStart:
            return Refuse(m_xStart);
        case AmplitudeField::XStep:
            return Refuse(m_xStep);
        case AmplitudeField::None:
            accept();
    }
}

// When measureShown is false the measure checkbox is both hidden and forced unticked, so a stored
// Measure setting cannot take effect.
SweepDialog::SweepDialog(core::AppState& state, ToneState& tones, bool measureShown,
                         QWidget* parent)
    : QDialog(parent), m_state(state), m_tones(tones) {
    setObjectName(QStringLiteral("FSweep"));
    setWindowTitle(QStringLiteral("Lydkort, sweep"));
    const SweepForm f = LoadSweepForm(state, tones);
    m_start = new QLineEdit(f.Start, this);
    m_stop = new QLineEdit(f.Stop, this);
    m_step = new QLineEdit(f.Step, this);
    m_stepTime = new QLineEdit(f.StepTime, this);
    // Count and total are output labels rather than inputs; UpdateTotals fills them from the
    // current texts.
    m_count = new QLabel(this);
    m_total = new QLabel(this);
    m_measure = new QCheckBox(QStringLiteral("Mål lyd"), this);
    m_measure->setChecked(f.Measure && measureShown);
    m_measure->setVisible(measureShown);

    auto* column = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Start: f / Hz"), m_start);
    fields->addRow(QStringLiteral("Stop: f/ Hz"), m_stop);
    fields->addRow(QStringLiteral("Step: f / Hz"), m_step);
    fields->addRow(QStringLiteral("Step t / s"), m_stepTime);
    fields->addRow(QStringLiteral("Antal målinger:"), m_count);
    fields->addRow(QStringLiteral("Samlet tid, t/s:"), m_total);
    column->addLayout(fields);
    column->addWidget(m_measure);
    QPushButton* ok = core::ui::AddOkCancelRow(*this, *column);
    connect(ok, &QPushButton::clicked, this, &SweepDialog::Accept);
    for (QLineEdit* e : {m_start, m_stop, m_step, m_stepTime})
        connect(e, &QLineEdit::textChanged, this, &SweepDialog::UpdateTotals);
    // Fills both labels once, before the first edit.
    UpdateTotals();
}

// Measure counts only when the checkbox is visible and ticked; in Qt, isVisible is also false
// while the dialog itself is not yet shown.
SweepForm SweepDialog::Read() const {
    return {m_start->text(), m_stop->text(), m_step->text(), m_stepTime->text(),
            m_measure->isVisible() && m_measure->isChecked()};
}

// Runs on every text change of the four edits, so SweepCountText and SweepTotalText receive raw
// texts that may be half-typed.
void SweepDialog::UpdateTotals() {
    const SweepForm f = Read();
    m_count->setText(SweepCountText(f));
    m_total->setText(SweepTotalText(m_state, f));
}

void SweepDialog::Accept() {
    SweepForm f = Read();
    // Measure is recomputed with isHidden, which reflects only the checkbox's own setVisible and
    // not whether the dialog is showing, unlike isVisible in Read.
    f.Measure = !m_measure->isHidden() && m_measure->isChecked();
    switch (ApplySweepForm(m_state, m_tones, f)) {
        // A refused count has no field of its own, so the focus goes to the start field.
        case SweepField::Start:
        case SweepField::Count:
            return Refuse(m_start);
        case SweepField::Stop:
            return Refuse(m_stop);
        case SweepField::Step:
            return Refuse(m_step);
        case SweepField::StepTime:
            return Refuse(m_stepTime);
        case SweepField::None:
            accept();
    }
}

}  // namespace velora::sound::ui
