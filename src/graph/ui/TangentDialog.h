#pragma once
// "Tangent i (t,f(t))" (FTangent): the point t, the step dt and the tangent's colour.

#include <QDialog>

class QLineEdit;

namespace velora::core {
class AppState;
}

namespace velora::graph::ui {

class ColourChoice;

class TangentDialog : public QDialog {
    Q_OBJECT
  public:
    TangentDialog(core::AppState& state, double t, double dt, QWidget* parent = nullptr);

    double T() const { return m_t; }
    double Dt() const { return m_dt; }
    QLineEdit* TField() const { return m_tField; }
    QLineEdit* DtField() const { return m_dtField; }
    ColourChoice* Colours() const { return m_colours; }

  private:
    void TryAccept();
    core::AppState& m_state;
    QLineEdit* m_tField;
    QLineEdit* m_dtField;
    ColourChoice* m_colours;
    double m_t = 0.0;
    double m_dt = 0.0;
};

// "Tan", "Tangent", "&Tangent ...".
void RunTangentDialog(core::AppState& state, QWidget* parent);

}  // namespace velora::graph::ui
