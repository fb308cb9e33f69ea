/*
 * Builds the beats dialog: two frequency sliders in tenths of a hertz, an amplitude slider, and
 * play, stop and close buttons that all drive the shared ToneRuns. Play first asks ToneRuns for
 * the output. It then builds a loop with MakeBeats, writes the second frequency MakeBeats returns
 * back into the slider and its label, shows the generated values if allowed, and plays the loop on
 * two channels. Every way of closing passes through done, which releases the output.
 */
#include "sound/ui/BeatsDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "core/AppState.h"
#include "core/NumberText.h"
#include "sound/BeatBuffers.h"
#include "sound/ToneRuns.h"

namespace velora::sound::ui {

namespace {

// The sliders move in tenths of a hertz.
constexpr int kTenths = 10;

}  // namespace

BeatsDialog::BeatsDialog(core::AppState& state, ToneRuns& runs, QWidget* parent)
    : QDialog(parent), m_state(state), m_runs(runs) {
    setObjectName(QStringLiteral("FBeats"));
    setWindowTitle(QStringLiteral("Svævninger"));
    auto slider = [this](int low, int high, int value) {
        auto* s = new QSlider(Qt::Horizontal, this);
        s->setRange(low, high);
        s->setValue(value);
        return s;
    };
    // A slider range of 2000..5000 is 200..500 Hz, and a start of 4400 is 440 Hz.
    m_f1 = slider(200 * kTenths, 500 * kTenths, 440 * kTenths);
    m_f2 = slider(200 * kTenths, 500 * kTenths, 444 * kTenths);
    m_amplitude = slider(0, 100, 50);
    m_f1Text = new QLabel(this);
    m_f2Text = new QLabel(this);
    m_result = new QLabel(this);
    auto* play = new QPushButton(QStringLiteral("Afspil"), this);
    auto* stop = new QPushButton(QStringLiteral("Stop"), this);
    auto* close = new QPushButton(QStringLiteral("&Luk"), this);

    auto* column = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    auto row = [](QSlider* s, QLabel* l) {
        auto* h = new QHBoxLayout;
        h->addWidget(s);
        h->addWidget(l);
        return h;
    };
    fields->addRow(QStringLiteral("Frekvens 1:"), row(m_f1, m_f1Text));
    fields->addRow(QStringLiteral("Frekvens 2:"), row(m_f2, m_f2Text));
    fields->addRow(QStringLiteral("Amplitude:"), m_amplitude);
    column->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {play, stop, close})
        buttons->addWidget(b);
    column->addLayout(buttons);
    column->addWidget(m_result);
    ShowFrequencies();

    connect(m_f1, &QSlider::valueChanged, this, &BeatsDialog::ShowFrequencies);
    // Only the second frequency is kept outside its slider, because Play may set it to a value
    // finer than a tenth; a slider value of 4441 gives 444.1 Hz here.
    connect(m_f2, &QSlider::valueChanged, this, [this](int v) {
        m_frequency2 = static_cast<double>(v) / kTenths;
        ShowFrequencies();
    });
    connect(play, &QPushButton::clicked, this, &BeatsDialog::Play);
    connect(stop, &QPushButton::clicked, this, [this] { m_runs.StopPlaying(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// The first label reads its slider directly, but the second reads m_frequency2, so after Play it
// shows the frequency actually played, rounded to one decimal.
void BeatsDialog::ShowFrequencies() {
    const QChar d = m_state.Config.DecimalSeparator;
    m_f1Text->setText(core::FixedText(static_cast<double>(m_f1->value()) / kTenths, 1, d));
    m_f2Text->setText(core::FixedText(m_frequency2, 1, d));
}

void BeatsDialog::Play() {
    if (!m_runs.EnsureOutput()) {
        m_result->setText(m_state.SoundView.SoundOutMessage);
        return;
    }
    m_runs.StopPlaying();
    const double f1 = static_cast<double>(m_f1->value()) / kTenths;
    const BeatLoop b = MakeBeats(f1, m_frequency2, m_amplitude->value());
    m_frequency2 = b.Frequency2;
    {
        // The blocker stops the valueChanged handler from overwriting m_frequency2 with the
        // rounded slider value: 444.03 Hz moves the slider to 4440 but stays 444.03 in
        // m_frequency2.
        const QSignalBlocker block(m_f2);
        m_f2->setValue(static_cast<int>(std::lround(b.Frequency2 * kTenths)));
    }
    ShowFrequencies();
    m_result->setText(BeatText(f1, b.Frequency2, m_state.Config.DecimalSeparator));
    m_runs.ShowGeneratedIfAllowed(b.Shown);
    // The loop plays 128 times on 2 channels; on failure, the message replaces the beat text just
    // shown.
    if (!m_runs.PlayLoop(b.Played, 128, 2))
        m_result->setText(m_state.SoundView.SoundOutMessage);
}

// Luk calls accept and Escape calls reject, and both end here, so the output is released however
// the dialog closes.
void BeatsDialog::done(int result) {
    m_runs.ReleaseOutput();
    QDialog::done(result);
}

}  // namespace velora::sound::ui
