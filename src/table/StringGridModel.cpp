// The string grid's cells; row 0 and column 0 are served as the view's headers.

#include "table/StringGridModel.h"

#include <algorithm>

#include "table/GridItemFlags.h"

namespace velora::table {

StringGridModel::StringGridModel(QObject* parent)
    : QAbstractTableModel(parent), m_cells(static_cast<std::size_t>(m_columns * m_rows)) {}

bool StringGridModel::Inside(int column, int row) const {
    return column >= 0 && column < m_columns && row >= 0 && row < m_rows;
}

// Row-major, e.g. column 3, row 2 of a 5-column grid is 2 × 5 + 3 = 13.
std::size_t StringGridModel::Slot(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
           static_cast<std::size_t>(column);
}

void StringGridModel::SetSize(int columns, int rows) {
    columns = std::max(columns, 2);
    rows = std::max(rows, 2);
    // Cells inside both the old and new sizes move to the same column and row; all others start
    // empty. This runs before m_columns changes, because Slot still needs the old width.
    std::vector<QString> cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int r = 0; r < std::min(rows, m_rows); ++r) {
        for (int c = 0; c < std::min(columns, m_columns); ++c) {
            cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                  static_cast<std::size_t>(c)] = std::move(m_cells[Slot(c, r)]);
        }
    }
    // A full reset tells attached views that the row and column counts changed.
    beginResetModel();
    m_columns = columns;
    m_rows = rows;
    m_cells = std::move(cells);
    endResetModel();
}

void StringGridModel::SetCell(int column, int row, const QString& text) {
    if (!Inside(column, row))
        return;
    m_cells[Slot(column, row)] = text;
    // Row 0 and column 0 are shown as headers, one section below their grid index. A change there
    // is signalled as a header change. Cell (0,0) is shown nowhere and signals nothing.
    if (row == 0 && column > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, column - 1, column - 1);
    if (column == 0 && row > 0)
        Q_EMIT headerDataChanged(Qt::Vertical, row - 1, row - 1);
    if (row > 0 && column > 0) {
        // The model index is one less than the grid address in both directions.
        const QModelIndex i = index(row - 1, column - 1);
        Q_EMIT dataChanged(i, i);
    }
}

QString StringGridModel::Cell(int column, int row) const {
    return Inside(column, row) ? m_cells[Slot(column, row)] : QString();
}

void StringGridModel::Clear() {
    beginResetModel();
    std::fill(m_cells.begin(), m_cells.end(), QString());
    endResetModel();
}

int StringGridModel::rowCount(const QModelIndex& parent) const {
    // The fixed row and column are left out of the counts. With the minimum size of 2, there is
    // always at least one model row and column.
    return parent.isValid() ? 0 : m_rows - 1;
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns - 1;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return Cell(index.column() + 1, index.row() + 1);
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    return QVariant();
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    SetCell(index.column() + 1, index.row() + 1, value.toString());
    return true;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    return GridItemFlags(index, m_editable);
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(orientation == Qt::Horizontal
                                       ? Qt::Alignment(Qt::AlignCenter)
                                       : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    // Horizontal headers take their texts from row 0, vertical ones from column 0.
    return orientation == Qt::Horizontal ? Cell(section + 1, 0) : Cell(0, section + 1);
}

}  // namespace velora::table
