#pragma once
// "Tonegenerator": a tone of 20..4000 Hz with its amplitude, as pulses, white noise or with
// overtones, played in a loop while the dialog is open; its first samples are shown as the
// graph. The buffers come from the logic; the dialog only reads its widgets.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

namespace velora::core {
class AppState;
}

namespace velora::sound {
class ToneRuns;
}

namespace velora::sound::ui {

class ToneGeneratorDialog final : public QDialog {
  public:
    ToneGeneratorDialog(core::AppState& state, ToneRuns& runs, QWidget* parent);
    ~ToneGeneratorDialog() override;

    void Play();
    void EditOvertones();
    QSlider* Frequency() const { return m_frequency; }
    QCheckBox* Overtones() const { return m_overtones; }
    QLabel* Message() const { return m_message; }

  private:
    void done(int result) override;

    core::AppState& m_state;
    ToneRuns& m_runs;
    QSlider* m_frequency;
    QSlider* m_amplitude;
    QLabel* m_frequencyText;
    QCheckBox* m_pulse;
    QCheckBox* m_noise;
    QCheckBox* m_overtones;
    QLabel* m_message;
};

}  // namespace velora::sound::ui
