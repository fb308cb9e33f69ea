#pragma once
// "Svævninger": two tones of 200..500 Hz, one on each stereo channel, played in a loop; the
// second is moved to whole periods of the loop, and the beat frequency is shown.

#include <QDialog>

class QLabel;
class QSlider;

namespace velora::core {
class AppState;
}

namespace velora::sound {
class ToneRuns;
}

namespace velora::sound::ui {

class BeatsDialog final : public QDialog {
  public:
    BeatsDialog(core::AppState& state, ToneRuns& runs, QWidget* parent);
    void Play();
    QLabel* Result() const { return m_result; }
    QSlider* Frequency2() const { return m_f2; }

  private:
    void done(int result) override;
    void ShowFrequencies();

    core::AppState& m_state;
    ToneRuns& m_runs;
    QSlider* m_f1;
    QSlider* m_f2;
    QSlider* m_amplitude;
    QLabel* m_f1Text;
    QLabel* m_f2Text;
    QLabel* m_result;
    double m_frequency2 = 444;
};

}  // namespace velora::sound::ui
