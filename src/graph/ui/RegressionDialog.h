#pragma once
// " Lineær regression" (FRegres): the type of line, the first and last point, "korde" or
// "sekant", the colour, and whether the formula is copied into f(t). Edits copies; OK stores
// them in the analysis state.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

namespace velora::core {
class AppState;
}

namespace velora::graph::ui {

class ColourChoice;

class RegressionDialog : public QDialog {
    Q_OBJECT
  public:
    explicit RegressionDialog(core::AppState& state, QWidget* parent = nullptr);

    // OK: type, line kind, colour and the two points into the state.
    void Apply();
    bool CopyToModel() const;

    QComboBox* TypeBox() const { return m_type; }
    QSpinBox* StartBox() const { return m_start; }
    QSpinBox* StopBox() const { return m_stop; }
    QRadioButton* ChordButton() const { return m_chord; }
    QRadioButton* SecantButton() const { return m_secant; }
    QCheckBox* CopyBox() const { return m_copy; }
    ColourChoice* Colours() const { return m_colours; }

  private:
    core::AppState& m_state;
    QComboBox* m_type;
    QSpinBox* m_start;
    QSpinBox* m_stop;
    QRadioButton* m_chord;
    QRadioButton* m_secant;
    ColourChoice* m_colours;
    QCheckBox* m_copy;
};

// "Reg", "Regres...", "&Lineær regression ...": the interval, the dialog, and on OK the fit.
void RunRegressionDialog(core::AppState& state, QWidget* parent);

}  // namespace velora::graph::ui
