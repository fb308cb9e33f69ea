#pragma once
// "Manuel basis": the marks clicked on the picture with their columns, the wavelengths (or the
// metre stick's metres) typed beside them, the lamp, and "Basis" to calibrate from the grid.
// Always on top, so the picture can be clicked while it is open.

#include <QDialog>
#include <functional>
#include <vector>

#include "picture/PictureCommands.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace velora::picture::ui {

class ManualBasisDialog final : public QDialog {
    Q_OBJECT
  public:
    explicit ManualBasisDialog(QWidget* parent);

    // Rows and headings for the lamp (8 rows for "meter", else 4), its values in the second
    // column with 3 decimals.
    void ShowLamp(int lamp, const LampRow& row, QChar decimal);
    // The mark's column in row `index` (1-based), with 2 decimals; "n=" the count.
    void ShowMark(int index, double centre, QChar decimal);
    std::vector<ManualRow> Rows() const;
    QTableWidget* Grid() const { return m_grid; }
    QComboBox* LampBox() const { return m_lamp; }

  Q_SIGNALS:
    void LampChosen(int lamp);
    void BasisAsked();
    void ClearAsked();

  private:
    QTableWidget* m_grid;
    QComboBox* m_lamp;
    QLabel* m_count;
};

}  // namespace velora::picture::ui
