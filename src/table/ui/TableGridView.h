#pragma once
// The table window's grid (QLGrid1): the columns A.. with their letters, and the names while
// "Lås hoved" is on, as column headers, the row numbers as row headers, and the mouse tools
// that switch editing, area marking, moving and sizing of rows and columns.

#include <QTableView>
#include <array>

#include "core/TableColumns.h"

namespace velora::core {
class AppState;
}

namespace velora::table {
class TableGridModel;
}

namespace velora::table::ui {

class GridCorner;

enum class GridOption {
    Editing,       // "Editer direkte"
    RangeSelect,   // "Marker område tilladt"
    RowMoving,     // "Flyt rækker"
    ColumnMoving,  // "Flyt søjler"
    ColumnSizing,  // "Juster søjler"
    RowSizing,     // "Juster rækker"
    RowSelect,     // "Marker række"
    Count
};

class TableGridView final : public QTableView {
    Q_OBJECT
  public:
    TableGridView(core::AppState& state, QWidget* parent = nullptr);

    TableGridModel* Model() const { return m_model; }

    // Editing and area marking exclude each other: switching one on switches the other off.
    void SetOption(GridOption option, bool on);
    bool OptionOn(GridOption option) const;

    // The selection in grid coordinates; the current cell when nothing is selected.
    core::TableRect Selection() const;
    // Every row of the selected columns is selected, as a click on a column's header does.
    bool WholeColumnsSelected() const;
    void SelectRect(const core::TableRect& rect);
    void SetCurrentCell(int column, int row);
    int CurrentGridColumn() const;
    int CurrentGridRow() const;

    // Catches up with the table's size, header lock and cells.
    void Sync();
    // After a run wrote one row: that row (and the rows added) only, unless more changed.
    void SyncRow(int gridRow);
    // Column 0's width as the table lays it out (33 after a clear, 35 at creation), widened
    // when the font needs more room for a four-digit row number.
    void SetRowNumberWidth(int width);
    int RowHeight() const { return m_rowHeight; }
    GridCorner* Corner() const { return m_corner; }

  Q_SIGNALS:
    void CellSelected(int column, int row);
    void ColumnMoved(int from, int to);
    void RowMoved(int from, int to);
    void OptionsChanged();

  protected:
    void updateGeometries() override;
    void changeEvent(QEvent* event) override;

  private:
    void ApplyOption(GridOption option);
    void UpdateHeaderLayout();
    void OnColumnSectionMoved(int logical, int oldVisual, int newVisual);
    void OnRowSectionMoved(int logical, int oldVisual, int newVisual);
    void OnRowCountChanged(int oldCount, int newCount);
    // Rows added at the end: the vertical scroll bar's new range without laying the view out
    // again; false when the view needs that (the bar comes, or rows are scrolled by pixels).
    bool ExtendVerticalRange();
    void ShowOrHideScrollBars();

    core::AppState& m_state;
    TableGridModel* m_model;
    GridCorner* m_corner;
    std::array<bool, static_cast<std::size_t>(GridOption::Count)> m_options{};
    int m_rowHeight = 24;
    int m_rowNumberWidth = 35;
    bool m_locked = true;
};

}  // namespace velora::table::ui
