#pragma once
// A grid of strings with one fixed row (row 0) and one fixed column (column 0), for the smaller
// grids of other windows (StringGridView). Cells are addressed as [column][row] like the table's.

#include <QAbstractTableModel>
#include <QString>
#include <vector>

namespace velora::table {

class StringGridModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit StringGridModel(QObject* parent = nullptr);

    // Columns and rows including the fixed ones (at least 2 each); cells outside are dropped.
    void SetSize(int columns, int rows);
    int ColCount() const { return m_columns; }
    int RowCount() const { return m_rows; }
    void SetCell(int column, int row, const QString& text);
    QString Cell(int column, int row) const;
    void Clear();
    void SetEditable(bool on) { m_editable = on; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    bool Inside(int column, int row) const;
    std::size_t Slot(int column, int row) const;

    int m_columns = 2;
    int m_rows = 2;
    bool m_editable = false;
    std::vector<QString> m_cells;  // row-major
};

}  // namespace velora::table
