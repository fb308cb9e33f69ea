#pragma once
// The fit window "Fit funktion": non-modal and on top, at the right edge of the screen. Each of
// a1..a4 has a box, spin buttons and a step box, usable only when the formula names it; "auto"
// runs the halving search, "Præcis fit" the least squares fit with uncertainties, whose "± u"
// stands beside a box until that parameter changes. A box is read back only when the user edited
// it, so the 4 decimals it shows never replace the value the fit holds.

#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace velora::core {
class AppState;
}

namespace velora::expr::ui {

class FitWindow : public QWidget {
    Q_OBJECT
  public:
    // closed runs when the window closes (after the parameters are handed back); errorShown gets
    // the error text that "auto" writes into the status bar.
    FitWindow(core::AppState& state, std::function<void()> closed,
              std::function<void(const QString&)> errorShown, QWidget* parent = nullptr);
    ~FitWindow() override;

    QLineEdit* ParameterBox(int k) const { return m_value[Index(k)]; }
    QLineEdit* StepBox(int k) const { return m_step[Index(k)]; }
    QToolButton* SpinUp(int k) const { return m_up[Index(k)]; }
    QToolButton* SpinDown(int k) const { return m_down[Index(k)]; }
    QPushButton* AutoButton() const { return m_auto; }
    QPushButton* PreciseButton() const { return m_precise; }
    QLabel* UncertaintyLabel(int k) const { return m_uncertainty[Index(k)]; }
    QPushButton* StepsButton() const { return m_steps; }
    QPushButton* ClearGraphButton() const { return m_clearGraph; }
    QLabel* StepsLabel() const { return m_stepsLabel; }

    // The boxes show the state's values again; a "± u" whose parameter moved goes.
    void ShowValues();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    static std::size_t Index(int k) { return static_cast<std::size_t>(k - 1); }
    void AddParameterRow(QGridLayout& grid, int k, bool takesPart);
    QHBoxLayout* MakeButtons();
    void ReadBox(QLineEdit* box, double& target);
    void Spin(int k, int direction);
    void Auto();
    void Precise();
    void ReadAllBoxes();
    std::array<bool, 4> TakingPart() const;
    void ForgetMovedUncertainty(int k);
    void GrowInsideScreen();

    core::AppState& m_state;
    std::function<void()> m_closed;
    std::function<void(const QString&)> m_errorShown;
    std::array<QLineEdit*, 4> m_value{};
    std::array<QLineEdit*, 4> m_step{};
    std::array<QToolButton*, 4> m_up{};
    std::array<QToolButton*, 4> m_down{};
    std::array<QLabel*, 4> m_uncertainty{};
    std::array<double, 4> m_uncertainFor{};  // the value each "± u" belongs to
    QPushButton* m_auto = nullptr;
    QPushButton* m_precise = nullptr;
    QPushButton* m_steps = nullptr;
    QPushButton* m_clearGraph = nullptr;
    QLabel* m_stepsLabel = nullptr;
    bool m_done = false;
};

}  // namespace velora::expr::ui
