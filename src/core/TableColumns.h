#pragma once
// The table's columns as every subsystem reads and writes them: per column its values, decimals,
// prefix, display factor, formula and text flag, plus the grid's own strings (names row, row
// numbers, text cells) and its size. Plain data; the commands are in velora::table.

#include <QString>
#include <cmath>
#include <cstdint>
#include <memory>

#include "core/CheckedArray.h"
#include "core/StoreLimits.h"
#include "core/ZeroedBlock.h"

namespace velora::core {

inline constexpr int TableGridColumnLimit = ColumnCount + 1;  // column 0 (numbers) and A..S
inline constexpr int TableDataRowLimit = ReportedPointLimit;  // what a paste or a load fills
// Data row r lives at index r of a column, so the arrays hold rows 1..StoreCapacity - 1; the
// grid shows data row r in grid row r + 1 below the letters (row 0) and the names (row 1).
inline constexpr int TableDataRowCapacity = StoreCapacity - 1;
inline constexpr int TableGridRowCapacity = StoreCapacity + 1;
inline constexpr int TableStartColumns = 8;   // the grid starts with column 0 and A..G
inline constexpr int TableDefaultPrefix = 4;  // no prefix; prefix k scales by 10^(12 - 3k)

using TableValueArray = CheckedArray<double, StoreCapacity>;
using TableCellArray = CheckedArray<QString, TableGridRowCapacity>;
template <typename T>
using PerTableColumn = CheckedArray<T, TableGridColumnLimit>;

// A rectangle of grid cells, inclusive, in grid coordinates (column 0 and rows 0/1 are headers).
struct TableRect {
    int Left = 1;
    int Top = 2;
    int Right = 1;
    int Bottom = 2;
    bool operator==(const TableRect&) const = default;
};

// The grid that shows the table. Whoever changes the columns behind its back calls
// RefreshTable(); the default (no window) does nothing.
class ITableView {
  public:
    virtual ~ITableView() = default;
    virtual void RefreshTable() {}
    // Only the cells and the number of this grid row changed (a run wrote it), and perhaps the
    // number of rows: a window shows that row without redrawing the rest.
    virtual void RowWritten(int /*gridRow*/) { RefreshTable(); }
    // The table was cleared: the window puts its own layout (column 0's width) back as well.
    virtual void TableCleared() {}
    // The readout cursor is on the point of this grid row: a visible grid selects the row.
    virtual void FollowPoint(int /*gridRow*/) {}
};

// What selecting a cell asks of the graph: move the readout cross to a point. The graph's
// mouse tools install themselves here; until then nothing moves.
class ITableReadout {
  public:
    virtual ~ITableReadout() = default;
    virtual void MoveReadoutCross(std::uint32_t /*point*/) {}
};

// What the table's computations remember between uses: the columns and rows last chosen in the
// column-operation and range dialogs, the smoothing level and the graph dialog's running flag.
struct TableChoices {
    int TimeColumn = 1;
    int InputColumn = 2;
    int OutputColumn = 3;
    int FirstRow = 1;
    int LastRow = 0;  // 0: the last row of the table
    int SmoothingLevel = 1;
    // "Tegn graf løbende": a table-measurement run redraws the graph after every row.
    bool DrawGraphWhileRunning = false;
};

class TableColumns {
  public:
    // The values start all zero; the cells are made empty one by one, not cleared first.
    TableColumns()
        : m_values(MakeZeroedBlock<PerTableColumn<TableValueArray>>()),
          m_cells(new PerTableColumn<TableCellArray>),
          ColumnValues(*m_values),
          Cells(*m_cells) {
        ColumnDecimals.Fill(1);
        ColumnPrefix.Fill(TableDefaultPrefix);
        ColumnFactor.Fill(1.0);
        ColumnIsText[0] = 1;
        Cells[0][1] = QStringLiteral("Nr");
        Cells[1][1] = QStringLiteral("x/");
        Cells[2][1] = QStringLiteral("y/");
    }
    TableColumns(const TableColumns&) = delete;
    TableColumns& operator=(const TableColumns&) = delete;

  private:
    // Allocated once, never resized.
    ZeroedBlock<PerTableColumn<TableValueArray>> m_values;
    std::unique_ptr<PerTableColumn<TableCellArray>> m_cells;

  public:
    PerTableColumn<TableValueArray>& ColumnValues;  // [column][data row]; index 0 is never shown
    PerTableColumn<std::int16_t> ColumnDecimals;
    PerTableColumn<std::uint8_t> ColumnPrefix;  // 0 "p" .. 4 none .. 8 "T"
    PerTableColumn<double> ColumnFactor;        // shown value = stored value * factor

    // The factor a column is shown with: 1 where the stored one is 0 or not finite.
    double ShownFactor(int column) const {
        const double f = ColumnFactor[column];
        return f != 0.0 && std::isfinite(f) ? f : 1.0;
    }
    PerTableColumn<QString> ColumnFormula;
    PerTableColumn<std::uint8_t> ColumnIsText;  // 1: the cells show their own strings
    // The grid's own strings, [column][grid row]: row 1 holds the names ("U/V"), column 0 the row
    // numbers, a text column its cells. Numeric cells are drawn from their values instead.
    PerTableColumn<TableCellArray>& Cells;

    int RowCount = 3;                  // grid rows, the letters and names rows included
    int ColCount = TableStartColumns;  // grid columns, column 0 included
    int FixedRows = 2;                 // 2: "Lås hoved" on, the names row stays in view
    int CurrentColumn = 1;
    int CurrentRow = 2;
    TableRect Selection;  // TableSelection, as the last command took it
    QString Caption = QStringLiteral("Tabel");
    QString MessageText;  // the window's status line (messagePanel)
    // Set by the measurement modes: the table of a table-measurement run survives the copy of
    // the graph after the run, and the date and time take columns A and B.
    bool KeepAfterRun = false;
    bool DateTimeColumns = false;
    // A table-measurement run is prepared or going: the window shows its own "Mål" and "Stop".
    bool MeasureButtonsShown = false;
    TableChoices Choices;

    int DataRows() const { return RowCount - 2; }

    ITableView& View() { return *m_view; }
    ITableReadout& Readout() { return *m_readout; }
    // The installed object must outlive the table or be removed before it dies.
    void InstallView(ITableView& v) { m_view = &v; }
    void RemoveView() { m_view = &m_noView; }
    void InstallReadout(ITableReadout& r) { m_readout = &r; }
    void RemoveReadout() { m_readout = &m_noReadout; }

  private:
    ITableView m_noView;
    ITableReadout m_noReadout;
    ITableView* m_view = &m_noView;
    ITableReadout* m_readout = &m_noReadout;
};

}  // namespace velora::core
