/*
 * Builds the tone generator: frequency and amplitude sliders, pulse, white noise and overtone
 * options, and buttons to play, stop, edit the overtones and close. Play reads the widgets and the
 * stored overtone amplitudes into a ToneChoice, builds the buffer with MakeTone using the state's
 * random source, shows its display part if allowed, and loops it on one channel. The overtone box
 * starts disabled and is enabled only when the editor leaves a nonzero overtone. Closing releases
 * the output through done.
 */
#include "sound/ui/ToneGeneratorDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "sound/ToneBuffers.h"
#include "sound/ToneRuns.h"
#include "sound/ui/OvertoneDialog.h"

namespace velora::sound::ui {

namespace {

QSlider* Slider(int low, int high, int value, QWidget* parent) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setRange(low, high);
    s->setValue(value);
    return s;
}

}  // namespace

ToneGeneratorDialog::ToneGeneratorDialog(core::AppState& state, ToneRuns& runs, QWidget* parent)
    : QDialog(parent), m_state(state), m_runs(runs) {
    setObjectName(QStringLiteral("FTone"));
    setWindowTitle(QStringLiteral("Tonegenerator"));
    // Frequency is in whole hertz from 20 to 4000 and starts at 440, matching the label; amplitude
    // runs 0..100.
    m_frequency = Slider(20, 4000, 440, this);
    m_amplitude = Slider(0, 100, 50, this);
    m_frequencyText = new QLabel(core::IntegerText(440), this);
    m_pulse = new QCheckBox(QStringLiteral("Puls"), this);
    m_noise = new QCheckBox(QStringLiteral("Hvid lyd"), this);
    m_overtones = new QCheckBox(QStringLiteral("Overtoner ON"), this);
    // The box stays disabled until EditOvertones finds a nonzero overtone, and Play ignores it
    // while it is disabled.
    m_overtones->setEnabled(false);
    m_message = new QLabel(this);
    auto* play = new QPushButton(QStringLiteral("Afspil"), this);
    auto* stop = new QPushButton(QStringLiteral("Stop"), this);
    auto* edit = new QPushButton(QStringLiteral("Overtoner ..."), this);
    auto* close = new QPushButton(QStringLiteral("&Luk"), this);

    auto* column = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    auto* frequencyRow = new QHBoxLayout;
    frequencyRow->addWidget(m_frequency);
    frequencyRow->addWidget(m_frequencyText);
    fields->addRow(QStringLiteral("Frekvens:"), frequencyRow);
    fields->addRow(QStringLiteral("Amplitude:"), m_amplitude);
    column->addLayout(fields);
    column->addWidget(m_pulse);
    column->addWidget(m_noise);
    column->addWidget(m_overtones);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {play, stop, edit, close})
        buttons->addWidget(b);
    column->addLayout(buttons);
    column->addWidget(m_message);

    connect(m_frequency, &QSlider::valueChanged, this,
            [this](int f) { m_frequencyText->setText(core::IntegerText(f)); });
    connect(play, &QPushButton::clicked, this, &ToneGeneratorDialog::Play);
    connect(stop, &QPushButton::clicked, this, [this] { m_runs.StopPlaying(); });
    connect(edit, &QPushButton::clicked, this, &ToneGeneratorDialog::EditOvertones);
    // Toggling the overtone box replays the tone at once with the new choice, which also asks for
    // the output.
    connect(m_overtones, &QCheckBox::toggled, this, &ToneGeneratorDialog::Play);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

ToneGeneratorDialog::~ToneGeneratorDialog() = default;

void ToneGeneratorDialog::EditOvertones() {
    OvertoneDialog dialog(m_state, this);
    // The dialog's result is ignored, because presets and OK both write straight into the state,
    // and a chosen preset stays even after Cancel.
    dialog.exec();
    const auto& a = m_state.SoundView.OvertoneAmplitudes;
    // Stored index 1 is the first grid row, so only entries from index 2 on, the overtones,
    // decide; if all are zero, the box is disabled.
    const bool any = std::any_of(a.begin() + 2, a.end(), [](std::uint16_t v) { return v != 0; });
    m_overtones->setEnabled(any);
}

void ToneGeneratorDialog::Play() {
    m_message->clear();
    if (!m_runs.EnsureOutput()) {
        m_message->setText(m_state.SoundView.SoundOutMessage);
        return;
    }
    ToneChoice c;
    c.Frequency = m_frequency->value();
    c.Amplitude = m_amplitude->value();
    c.Pulse = m_pulse->isChecked();
    c.WhiteNoise = m_noise->isChecked();
    // A disabled box counts as off even when it is checked.
    c.Overtones = m_overtones->isEnabled() && m_overtones->isChecked();
    const auto& a = m_state.SoundView.OvertoneAmplitudes;
    // Stored index 0 is not part of the table; c.Entries takes indices 1 onward.
    std::copy(a.begin() + 1, a.end(), c.Entries.begin());
    const ToneBuffer tone = MakeTone(c, m_state.Random());
    // The shown samples are converted to double for the graph.
    const std::vector<double> shown(tone.Shown.begin(), tone.Shown.end());
    m_runs.ShowGeneratedIfAllowed(shown);
    // The tone plays as mono, looped tone.Loops times.
    if (!m_runs.PlayLoop(tone.Values, tone.Loops, 1))
        m_message->setText(m_state.SoundView.SoundOutMessage);
}

void ToneGeneratorDialog::done(int result) {
    m_runs.ReleaseOutput();
    QDialog::done(result);
}

}  // namespace velora::sound::ui
