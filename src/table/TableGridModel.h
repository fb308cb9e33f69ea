#pragma once
// The table's columns as an item model for the grid. Nothing is stored here: a numeric cell's
// text is made from its value when the view asks for it, that is when the cell is painted.
// Model rows are the grid rows below the fixed ones; model columns are A..; the letters (and
// the names while "Lås hoved" is on) are the column headers, the row numbers the row headers.

#include <QAbstractTableModel>
#include <cstdint>

#include "core/TableColumns.h"

namespace velora::core {
class AppState;
}

namespace velora::table {

class TableGridModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TableGridModel(core::AppState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    int GridRow(int modelRow) const { return modelRow + m_fixedRows; }
    int GridColumn(int modelColumn) const { return modelColumn + 1; }
    int ModelRow(int gridRow) const { return gridRow - m_fixedRows; }
    int ModelColumn(int gridColumn) const { return gridColumn - 1; }
    QModelIndex GridIndex(int gridColumn, int gridRow) const;

    // "Editer direkte".
    void SetEditable(bool on) { m_editable = on; }
    bool Editable() const { return m_editable; }

    // Catches up with the table after its size, header lock or cells changed, keeping the
    // view's selection where the rows stay.
    void Sync();
    // The same after a run wrote one row: the rows added since, and that row's cells told to the
    // view (its number is the view's to draw). False, with nothing done, when more changed than
    // that (the header lock, the columns, a column's decimals or kind), which takes Sync.
    bool SyncRow(int gridRow);

    // Numeric cell texts made so far: drawing must make them for the visible cells only.
    std::uint64_t FormattedCells() const { return m_formatted; }

  private:
    void SyncRowCount();
    bool ColumnsAsShown() const;

    core::AppState& m_state;
    // The columns' formats the view last showed the whole table with.
    core::PerTableColumn<std::int16_t> m_shownDecimals;
    core::PerTableColumn<std::uint8_t> m_shownIsText;
    int m_rows = 0;
    int m_columns = 0;
    int m_fixedRows = 2;
    bool m_editable = false;
    mutable std::uint64_t m_formatted = 0;
};

}  // namespace velora::table
