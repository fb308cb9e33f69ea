// The grid's item model over the table columns.

#include "table/TableGridModel.h"

#include <algorithm>

#include "core/AppState.h"
#include "table/GraphFromTable.h"
#include "table/GridItemFlags.h"
#include "table/TableCommands.h"

namespace velora::table {

// Takes the table's size and formats as they are now. Later changes reach the view only through
// Sync or SyncRow. The AppState must outlive the model.
TableGridModel::TableGridModel(core::AppState& state, QObject* parent)
    : QAbstractTableModel(parent), m_state(state) {
    const auto& t = m_state.TableData;
    m_fixedRows = t.FixedRows;
    m_rows = std::max(0, t.RowCount - m_fixedRows);
    m_columns = std::max(0, t.ColCount - 1);
    // These snapshots let ColumnsAsShown tell whether a column's decimals or kind changed since
    // the last Sync.
    m_shownDecimals = t.ColumnDecimals;
    m_shownIsText = t.ColumnIsText;
}

int TableGridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: no index has children.
    return parent.isValid() ? 0 : m_rows;
}

int TableGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QModelIndex TableGridModel::GridIndex(int gridColumn, int gridRow) const {
    return index(ModelRow(gridRow), ModelColumn(gridColumn));
}

QVariant TableGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    const auto& t = m_state.TableData;
    const int column = GridColumn(index.column());
    const int row = GridRow(index.row());
    switch (role) {
        // Counts only numeric data cells, that is grid rows 2 and up in non-text columns.
        // m_formatted is mutable because data() is const.
        case Qt::DisplayRole:
            if (row >= 2 && !t.ColumnIsText[column])
                ++m_formatted;
            return CellDisplayText(t, column, row, m_state.Config.DecimalSeparator);
        case Qt::EditRole:
            return CellEditText(t, column, row, m_state.Config.DecimalSeparator);
        case Qt::TextAlignmentRole:
            // The names row is a model row while the header lock is off. It is centred like the
            // headers.
            if (row < 2)
                return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
            if (t.ColumnIsText[column]) {
                return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
            }
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        default:
            return QVariant();
    }
}

bool TableGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const bool stored = EditCell(m_state.TableData, GridColumn(index.column()),
                                 GridRow(index.row()), value.toString());
    // Emitted even when EditCell stored nothing, so the editor's text is replaced by the cell's
    // kept value.
    Q_EMIT dataChanged(index, index);
    return stored;
}

Qt::ItemFlags TableGridModel::flags(const QModelIndex& index) const {
    // A cell typed into during a run would be written over by the run's end.
    return GridItemFlags(index, m_editable && !RunRewritesTable(m_state));
}

QVariant TableGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const auto& t = m_state.TableData;
    // Headers of both orientations are centred.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal) {
        const int column = GridColumn(section);
        if (column < 1 || column > core::ColumnCount)
            return QVariant();
        // With fewer than two fixed rows, the name is in model row 0, so the column header shows
        // only the letter. Otherwise the header shows the letter and the name on two lines.
        if (m_fixedRows < 2)
            return ColumnLetter(column);
        return ColumnLetter(column) + QLatin1Char('\n') + t.Cells[column][1];
    }
    const int row = GridRow(section);
    if (row < 0 || row >= core::TableGridRowCapacity)
        return QVariant();
    // The row header is column 0's string for that grid row: the row number.
    return t.Cells[0][row];
}

void TableGridModel::Sync() {
    const auto& t = m_state.TableData;
    // The names row is inserted or removed as model row 0, which shifts the other rows by one.
    // Each existing row stays a row, so the view keeps its selection there.
    if (t.FixedRows != m_fixedRows) {
        // The names row moves between the column headers and the first model row.
        if (t.FixedRows < m_fixedRows) {
            beginInsertRows(QModelIndex(), 0, 0);
            m_fixedRows = t.FixedRows;
            ++m_rows;
            endInsertRows();
        } else if (m_rows > 0) {
            beginRemoveRows(QModelIndex(), 0, 0);
            m_fixedRows = t.FixedRows;
            --m_rows;
            endRemoveRows();
        } else {
            m_fixedRows = t.FixedRows;
        }
    }
    // Runs after m_fixedRows is updated, because the row count subtracts it.
    SyncRowCount();
    const int columns = std::clamp(t.ColCount - 1, 0, core::ColumnCount);
    // Columns are added or removed only at the right end, keeping A.. in place.
    if (columns > m_columns) {
        beginInsertColumns(QModelIndex(), m_columns, columns - 1);
        m_columns = columns;
        endInsertColumns();
    } else if (columns < m_columns) {
        beginRemoveColumns(QModelIndex(), columns, m_columns - 1);
        m_columns = columns;
        endRemoveColumns();
    }
    // The snapshot is taken before the full dataChanged, so a later SyncRow accepts these formats.
    m_shownDecimals = t.ColumnDecimals;
    m_shownIsText = t.ColumnIsText;
    if (m_rows > 0 && m_columns > 0) {
        // The whole model is redrawn, since any cell's text may depend on the changed formats.
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
    }
    if (m_columns > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
    if (m_rows > 0)
        Q_EMIT headerDataChanged(Qt::Vertical, 0, m_rows - 1);
}

bool TableGridModel::ColumnsAsShown() const {
    const auto& t = m_state.TableData;
    return t.FixedRows == m_fixedRows &&
           std::clamp(t.ColCount - 1, 0, core::ColumnCount) == m_columns &&
           t.ColumnDecimals == m_shownDecimals && t.ColumnIsText == m_shownIsText;
}

bool TableGridModel::SyncRow(int gridRow) {
    // SyncRow only tells about one row, so any change to the header lock, the column count or a
    // column's format sends the caller to Sync.
    if (!ColumnsAsShown())
        return false;
    SyncRowCount();
    const int row = ModelRow(gridRow);
    // A row the model does not show needs no redraw and still counts as handled.
    if (row < 0 || row >= m_rows)
        return true;
    // Cell by cell: a view redraws a single changed cell, but the whole view for a range.
    for (int column = 0; column < m_columns; ++column)
        Q_EMIT dataChanged(index(row, column), index(row, column));
    return true;
}

void TableGridModel::SyncRowCount() {
    const auto& t = m_state.TableData;
    // RowCount is capped at the grid's capacity. For example, RowCount 12 with 2 fixed rows gives
    // 10 model rows. Rows are added or removed only at the bottom.
    const int rows = std::max(0, std::min(t.RowCount, core::TableGridRowCapacity) - m_fixedRows);
    if (rows > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
}

}  // namespace velora::table
