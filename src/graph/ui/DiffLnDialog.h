#pragma once
// "Diff - ln" (FDiffln): linear, ln or logarithmic first and second axis, or the smoothed
// derivative f'(x) with its smoothing width. Choosing a logarithm puts the function back to
// f(x); choosing f'(x) puts both axes back to linear.

#include <QDialog>
#include <array>
#include <cstdint>

class QRadioButton;
class QSpinBox;

namespace velora::core {
class AppState;
}

namespace velora::graph::ui {

class DiffLnDialog : public QDialog {
    Q_OBJECT
  public:
    explicit DiffLnDialog(core::AppState& state, QWidget* parent = nullptr);

    std::uint16_t Transform() const;
    std::uint16_t Width() const;

    QRadioButton* FirstAxis(int kind) const { return m_first[static_cast<std::size_t>(kind)]; }
    QRadioButton* SecondAxis(int kind) const { return m_second[static_cast<std::size_t>(kind)]; }
    QRadioButton* Function() const { return m_function; }
    QRadioButton* Derivative() const { return m_derivative; }
    QSpinBox* WidthBox() const { return m_width; }

  private:
    std::array<QRadioButton*, 3> m_first{};
    std::array<QRadioButton*, 3> m_second{};
    QRadioButton* m_function;
    QRadioButton* m_derivative;
    QSpinBox* m_width;
};

// "Diff - ln", "Diff / ln...", "&Differentiation / logaritmiske akser ...".
void RunDiffLnDialog(core::AppState& state, QWidget* parent);

}  // namespace velora::graph::ui
