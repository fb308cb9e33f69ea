#pragma once
// The string grid of the smaller windows (overtones, spectrum picture, data logger): row 0 as
// centred column headers, column 0 as left-aligned row headers, the other cells right-aligned
// 3 pixels inside the cell, all vertically centred.

#include <QTableView>

namespace velora::table {
class StringGridModel;
}

namespace velora::table::ui {

class GridCorner;

class StringGridView final : public QTableView {
    Q_OBJECT
  public:
    explicit StringGridView(QWidget* parent = nullptr);

    // Columns and rows including row 0 and column 0.
    void SetSize(int columns, int rows);
    int ColCount() const;
    int RowCount() const;
    void SetCell(int column, int row, const QString& text);
    QString Cell(int column, int row) const;
    void Clear();
    // Typing into the cells.
    void SetEditable(bool on);
    // Column 0 is as wide as the others unless set.
    void SetFirstColumnWidth(int width);
    StringGridModel* Model() const { return m_model; }

  protected:
    void updateGeometries() override;

  private:
    StringGridModel* m_model;
    GridCorner* m_corner = nullptr;
};

}  // namespace velora::table::ui
