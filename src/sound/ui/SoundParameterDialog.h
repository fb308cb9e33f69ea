#pragma once
// "Måleparametre til lyd": samples per recording, time per sample, the test signal, autoscale
// of spectra and continuous recording. It edits a SoundParameterForm and applies it through the
// sound logic; a value that cannot be read keeps the dialog open with the focus on it.

#include <QDialog>

#include "sound/SoundForms.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace velora::core {
class AppState;
}

namespace velora::sound::ui {

class SoundParameterDialog final : public QDialog {
    Q_OBJECT
  public:
    explicit SoundParameterDialog(core::AppState& state, QWidget* parent = nullptr);

    QComboBox* CountList() const { return m_count; }
    QComboBox* RateList() const { return m_rate; }
    QComboBox* SignalList() const { return m_signal; }
    QCheckBox* SamplesBox() const { return m_samples; }
    QCheckBox* SpectrumBox() const { return m_spectrum; }
    QPushButton* OkButton() const { return m_ok; }

  private:
    void ShowForm();
    void Accept();

    core::AppState& m_state;
    SoundParameterForm m_form;
    QComboBox* m_count;
    QComboBox* m_rate;
    QComboBox* m_signal;
    QCheckBox* m_autoscale;
    QCheckBox* m_samples;
    QCheckBox* m_spectrum;
    QPushButton* m_ok;
};

}  // namespace velora::sound::ui
