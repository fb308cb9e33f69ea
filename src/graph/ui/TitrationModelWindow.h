#pragma once
// "Model for titrerkurve" (Fphmenu): the non-modal window in which the titrated acids or bases,
// the titrant and the temperature are chosen. Every change computes the curve again while "Auto"
// is down; "pKs" draws the pK lines, "Memo" writes the summary. Closing the window destroys it.

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace velora::core {
class AppState;
}

namespace velora::graph::ui {

class TitrationSubstancePage;

enum TitrationPage : int {
    PageMenu = 0,
    PageAcid1 = 1,
    PageAcid2 = 2,
    PageBase1 = 3,
    PageBase2 = 4,
    PageTitrant = 5,
};

class TitrationModelWindow : public QWidget {
    Q_OBJECT
  public:
    // changed is called after every computation and when the window closes, so that the main
    // window can update its buttons.
    TitrationModelWindow(core::AppState& state, std::function<void()> changed,
                         QWidget* parent = nullptr);

    // Each time the window is shown: fields and bars from the settings, then "Auto" down.
    void ShowSettings();
    // ComputeTitrationCurve: nothing while "Auto" is up or a field is refused.
    void Compute();

    QTabWidget* Pages() const { return m_pages; }
    TitrationSubstancePage* Page(int page) const;
    QRadioButton* Titrand(int kind) const { return m_titrands[static_cast<std::size_t>(kind - 1)]; }
    QPushButton* AutoButton() const { return m_auto; }
    QPushButton* PkButton() const { return m_pk; }
    QLineEdit* XmaxField() const { return m_xmax; }
    QLineEdit* TitrantConcField() const { return m_titrantConc; }
    QLineEdit* TitrantPkField() const { return m_titrantPk; }
    QSpinBox* TemperatureField() const { return m_temperature; }
    void StepTitrantPk(bool up);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* BuildMenuPage();
    QWidget* BuildTitrantPage();
    void PageChanged(int index);
    void ShowTitrantPage();
    int CheckedKind() const;
    bool ReadFields();
    bool AcidKind() const;

    core::AppState& m_state;
    std::function<void()> m_changed;
    QPushButton* m_auto;
    QPushButton* m_memo;
    QPushButton* m_pk;
    QTabWidget* m_pages;
    std::array<QRadioButton*, 4> m_titrands{};
    std::array<TitrationSubstancePage*, 4> m_substances{};
    QLabel* m_xmaxLabel = nullptr;
    QLabel* m_titrantConcLabel = nullptr;
    QLabel* m_titrantPkLabel = nullptr;
    QLineEdit* m_xmax = nullptr;
    QLineEdit* m_titrantConc = nullptr;
    QLineEdit* m_titrantPk = nullptr;
    QSpinBox* m_temperature = nullptr;
};

}  // namespace velora::graph::ui
