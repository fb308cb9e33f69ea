#pragma once
// "Lydkort, amplitude" and "Lydkort, sweep": the settings of the sound card's two measurement
// modes that play tones. They read and check their fields through the logic; a refused field
// gets the focus and the dialog stays open.

#include <QDialog>

#include "sound/ToneForms.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace velora::sound::ui {

class AmplitudeDialog final : public QDialog {
  public:
    AmplitudeDialog(core::AppState& state, ToneState& tones, QWidget* parent);
    void Accept();

  private:
    void UpdateEnabled();

    core::AppState& m_state;
    ToneState& m_tones;
    QLineEdit* m_interval;
    QLineEdit* m_count;
    QLineEdit* m_frequency;
    QLineEdit* m_xStart;
    QLineEdit* m_xStep;
    QCheckBox* m_toneOn;
    QCheckBox* m_xInCm;
    QCheckBox* m_returnEach;
    QCheckBox* m_autoscale;
    QCheckBox* m_dateTime;
};

class SweepDialog final : public QDialog {
  public:
    // measureShown: the input records 16-bit mono at all three rates.
    SweepDialog(core::AppState& state, ToneState& tones, bool measureShown, QWidget* parent);
    void Accept();

  private:
    SweepForm Read() const;
    void UpdateTotals();

    core::AppState& m_state;
    ToneState& m_tones;
    QLineEdit* m_start;
    QLineEdit* m_stop;
    QLineEdit* m_step;
    QLineEdit* m_stepTime;
    QLabel* m_count;
    QLabel* m_total;
    QCheckBox* m_measure;
};

}  // namespace velora::sound::ui
