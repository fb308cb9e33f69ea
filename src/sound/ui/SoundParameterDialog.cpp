/*
 * Edits a SoundParameterForm opened from the state; ShowForm copies the whole form into the
 * widgets. The continuous check boxes and the test signal list change the form through
 * TickContinuous and ChooseSignal, which may alter other fields, so the whole form is shown again
 * after each. OK copies the lists and the autoscale box into the form and applies it; a field that
 * cannot be read keeps the dialog open with the focus on it.
 */
#include "sound/ui/SoundParameterDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/ui/DialogButtons.h"

namespace velora::sound::ui {

SoundParameterDialog::SoundParameterDialog(core::AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_form(OpenSoundParameters(state)) {
    setObjectName(QStringLiteral("Lydpara"));
    setWindowTitle(QStringLiteral("Måleparametre til lyd"));
    m_count = new QComboBox(this);
    // The list is editable so a count not in the list can be typed; Accept reads both its text and
    // its index.
    m_count->setEditable(true);
    m_count->addItems(SampleCountItems());
    m_rate = new QComboBox(this);
    m_rate->addItems(RateItems());
    m_signal = new QComboBox(this);
    m_signal->addItems(TestSignalItems());
    m_autoscale = new QCheckBox(QStringLiteral("Autoscale ved fourieranalyse"), this);
    m_samples = new QCheckBox(QStringLiteral("Lyddata"), this);
    m_spectrum = new QCheckBox(QStringLiteral("Fourier"), this);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Antal målinger:"), m_count);
    fields->addRow(QStringLiteral("Tid pr måling:"), m_rate);
    fields->addRow(QStringLiteral("Lav pc-lyd:"), m_signal);
    auto* group = new QGroupBox(QStringLiteral("Løbende måling:"), this);
    auto* groupRow = new QHBoxLayout(group);
    groupRow->addWidget(m_samples);
    groupRow->addWidget(m_spectrum);
    auto* column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addWidget(m_autoscale);
    column->addWidget(group);
    m_ok = core::ui::AddOkCancelRow(*this, *column);
    ShowForm();

    // clicked fires only on user action, so the setChecked calls in ShowForm do not come back
    // here.
    connect(m_samples, &QCheckBox::clicked, this, [this](bool on) {
        TickContinuous(m_form, false, on);
        ShowForm();
    });
    connect(m_spectrum, &QCheckBox::clicked, this, [this](bool on) {
        TickContinuous(m_form, true, on);
        ShowForm();
    });
    // activated fires only when the user picks an item, not on setCurrentIndex in ShowForm.
    connect(m_signal, &QComboBox::activated, this, [this](int item) {
        ChooseSignal(m_form, item);
        ShowForm();
    });
    connect(m_ok, &QPushButton::clicked, this, &SoundParameterDialog::Accept);
}

void SoundParameterDialog::ShowForm() {
    // The five widgets that have handlers are silenced while the form is written into them; the
    // autoscale box has no handler and is not blocked.
    const QSignalBlocker b1(m_count), b2(m_rate), b3(m_signal), b4(m_samples), b5(m_spectrum);
    m_count->setCurrentIndex(m_form.CountItem);
    // The edit text is set after the index because setCurrentIndex on an editable list replaces
    // its text with the item's text, which would lose a typed count.
    m_count->setEditText(m_form.CountText);
    m_rate->setCurrentIndex(m_form.RateItem);
    m_signal->setCurrentIndex(m_form.SignalItem);
    m_autoscale->setChecked(m_form.Autoscale);
    m_samples->setChecked(m_form.ContinuousSamples);
    m_spectrum->setChecked(m_form.ContinuousSpectrum);
}

void SoundParameterDialog::Accept() {
    m_form.CountText = m_count->currentText();
    m_form.CountItem = m_count->currentIndex();
    m_form.RateText = m_rate->currentText();
    m_form.RateItem = m_rate->currentIndex();
    m_form.SignalItem = m_signal->currentIndex();
    m_form.Autoscale = m_autoscale->isChecked();
    // Count and Rate keep the dialog open with the focus on the field, but unlike the block dialog
    // the text is not selected.
    switch (ApplySoundParameters(m_state, m_form)) {
        case SoundParameterField::Count:
            m_count->setFocus();
            return;
        case SoundParameterField::Rate:
            m_rate->setFocus();
            return;
        case SoundParameterField::None:
            accept();
    }
}

}  // namespace velora::sound::ui
