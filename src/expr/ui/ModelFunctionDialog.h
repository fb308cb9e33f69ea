#pragma once
// The dialog "Rediger funktion og konstanter": the formula f(t), the parameters a1..a4, the
// smooth curve and "Kant" for measured points, the x range and count of the mathematics mode,
// and the curve's colour. OK hands the boxes to ComputeModel and stays open on an error, with
// the caret in the box and at the place the error was found.

#include <QDialog>
#include <array>

#include "expr/ModelFunction.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace velora::core {
class AppState;
}

namespace velora::expr::ui {

class ModelFunctionDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ModelFunctionDialog(core::AppState& state, QWidget* parent = nullptr);

    QLineEdit* FormulaBox() const { return m_formula; }
    QLineEdit* ParameterBox(int k) const { return m_params[static_cast<std::size_t>(k - 1)]; }
    QLineEdit* MinBox() const { return m_min; }
    QLineEdit* MaxBox() const { return m_max; }
    QLineEdit* CountBox() const { return m_count; }
    QRadioButton* SmoothButton(int choice) const {
        return m_smooth[static_cast<std::size_t>(choice)];
    }
    QCheckBox* EdgeBox() const { return m_edges; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* OkButton() const { return m_ok; }
    QLabel* StatusLine() const { return m_status; }
    QButtonGroup* Colours() const { return m_colours; }

    // "Slet f(t)" was pressed: the curve is to be taken off the graph.
    bool CurveDeleted() const { return m_curveDeleted; }

  private:
    void AddFormulaFields(QVBoxLayout& layout);
    void AddSmoothing(QVBoxLayout& layout);
    void AddRange(QVBoxLayout& layout);
    void AddColours(QVBoxLayout& layout);
    void Accept();
    ModelInput Input() const;
    void PutCaret(const ModelOutcome& outcome);

    core::AppState& m_state;
    QLineEdit* m_formula = nullptr;
    std::array<QLineEdit*, 4> m_params{};
    QLineEdit* m_min = nullptr;
    QLineEdit* m_max = nullptr;
    QLineEdit* m_count = nullptr;
    std::array<QRadioButton*, 4> m_smooth{};
    QCheckBox* m_edges = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_ok = nullptr;
    QLabel* m_status = nullptr;
    QButtonGroup* m_colours = nullptr;
    bool m_curveDeleted = false;
};

}  // namespace velora::expr::ui
