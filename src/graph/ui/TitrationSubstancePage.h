#pragma once
// One substance page of the titration model window ("Syre 1", "Syre 2", "Base 1", "Base 2"): the
// sample volume (first substances only), the concentration bar with its "fin" box, four pK bars
// kept in rising order, and the list of known substances. The page writes the bars straight into
// the settings it is given and says when the curve should be computed again.

#include <QWidget>
#include <array>
#include <functional>

#include "core/TitrationSettings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace velora::graph::ui {

struct SubstanceBinding {
    double* Conc = nullptr;
    double* Fine = nullptr;
    core::PkValues* Pk = nullptr;
    bool Acid = true;
    bool First =
        true;  // the first acid or base: a volume field (and, for the acid, ionic strength)
    std::int32_t* NeutralCount = nullptr;  // set by the first acid's list only
    bool* Ionic = nullptr;                 // "Benyt  ionstyrker", on the first acid's page
    std::array<const char*, core::PkCount> PkNames{};
};

class TitrationSubstancePage : public QWidget {
    Q_OBJECT
  public:
    // changed is called after every change that should compute the curve again.
    TitrationSubstancePage(const SubstanceBinding& binding, QChar decimal,
                           std::function<void()> changed, QWidget* parent = nullptr);

    // Bars, labels and fields from the settings (no change is reported meanwhile).
    void Fill(double volume);
    void SetList(const QStringList& entries);

    QLineEdit* VolumeField() const { return m_volume; }
    QScrollBar* ConcBar() const { return m_concBar; }
    QScrollBar* PkBar(int m) const { return m_pkBars[static_cast<std::size_t>(m - 1)]; }
    QLabel* PkLabel(int m) const { return m_pkLabels[static_cast<std::size_t>(m - 1)]; }
    QCheckBox* FineBox() const { return m_fine; }
    QCheckBox* IonicBox() const { return m_ionic; }
    QComboBox* List() const { return m_list; }

  private:
    void ConcMoved(int position);
    void FineToggled(bool on);
    void PkMoved(int m, int position);
    void ListChosen(int index);
    void ShowConcLabel();
    void ShowPkLabel(int m);
    void Changed();

    SubstanceBinding m_bind;
    QChar m_decimal;
    std::function<void()> m_changed;
    bool m_filling = false;  // bars set by the program, not by the user
    QLineEdit* m_volume = nullptr;
    QScrollBar* m_concBar;
    QLabel* m_concLabel;
    std::array<QScrollBar*, core::PkCount> m_pkBars{};
    std::array<QLabel*, core::PkCount> m_pkLabels{};
    QCheckBox* m_fine;
    QCheckBox* m_ionic = nullptr;
    QComboBox* m_list;
};

}  // namespace velora::graph::ui
