#include "table/ui/TableGridView.h"
#include "table/ui/TableMetrics.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "core/AppState.h"
#include "table/TableGridModel.h"
#include "table/ui/GridCellDelegate.h"
#include "table/ui/GridCorner.h"

namespace velora::table::ui {

namespace {

constexpr int kRowNumberMargin = 10;

std::size_t Slot(GridOption o) {
    return static_cast<std::size_t>(o);
}

// 24 pixels on screens wider than 640, else 20; more when the font needs it.
int DefaultRowHeight(const QFont& font) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int base = screen && screen->geometry().width() <= 640 ? 20 : 24;
    return std::max(base, QFontMetrics(font).height() + 6);
}

// A header whose depth is fixed (UpdateHeaderLayout: the row numbers' width, the column names'
// height). The view takes the fixed depth whatever the size hint says, but Qt's hint measures
// the text of up to 200 sections, and the view asks again for every row that a run adds.
class FixedDepthHeader final : public QHeaderView {
  public:
    explicit FixedDepthHeader(Qt::Orientation orientation, QWidget* parent)
        : QHeaderView(orientation, parent) {
        setSectionsClickable(true);  // as the view's own headers
    }
    QSize sizeHint() const override {
        if (orientation() == Qt::Vertical && minimumWidth() == maximumWidth())
            return {minimumWidth(), defaultSectionSize()};
        if (orientation() == Qt::Horizontal && minimumHeight() == maximumHeight())
            return {defaultSectionSize(), minimumHeight()};
        return QHeaderView::sizeHint();
    }
};

}  // namespace

TableGridView::TableGridView(core::AppState& state, QWidget* parent)
    : QTableView(parent),
      m_state(state),
      m_model(new TableGridModel(state, this)),
      m_corner(nullptr) {
    setObjectName(QStringLiteral("QLGrid1"));
    setHorizontalHeader(new FixedDepthHeader(Qt::Horizontal, this));
    setVerticalHeader(new FixedDepthHeader(Qt::Vertical, this));
    // The headers' depths are fixed from the start (UpdateHeaderLayout below sets the real
    // ones): the model's arrival lays the view out, and Qt's size hint would measure the names
    // of every column and row first.
    horizontalHeader()->setFixedHeight(1);
    verticalHeader()->setFixedWidth(1);
    setModel(m_model);
    setItemDelegate(new GridCellDelegate(this));
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setTabKeyNavigation(true);
    horizontalHeader()->setDefaultSectionSize(kGridColumnWidth);
    horizontalHeader()->setMinimumSectionSize(8);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setTextElideMode(Qt::ElideRight);
    verticalHeader()->setMinimumSectionSize(8);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_corner = new GridCorner(this);
    m_corner->setObjectName(QStringLiteral("QLGrid1Corner"));

    m_locked = state.TableData.FixedRows >= 2;
    m_options[Slot(GridOption::RangeSelect)] = true;
    for (int o = 0; o < static_cast<int>(GridOption::Count); ++o) {
        ApplyOption(static_cast<GridOption>(o));
    }
    UpdateHeaderLayout();

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (!current.isValid())
                    return;
                Q_EMIT CellSelected(m_model->GridColumn(current.column()),
                                    m_model->GridRow(current.row()));
            });
    // A double click switches editing on, as "Editer direkte" does, and edits the cell.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (OptionOn(GridOption::Editing) || !index.isValid())
            return;
        SetOption(GridOption::Editing, true);
        edit(index);
    });
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this,
            &TableGridView::OnColumnSectionMoved);
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, &TableGridView::OnRowSectionMoved);
    // A change in the number of rows lays the whole view out again and redraws it; rows added
    // at the end take less (OnRowCountChanged).
    disconnect(verticalHeader(), SIGNAL(sectionCountChanged(int, int)), this,
               SLOT(rowCountChanged(int, int)));
    connect(verticalHeader(), &QHeaderView::sectionCountChanged, this,
            &TableGridView::OnRowCountChanged);
    // A new range lays the scroll area out again, which raises both scroll bars above the grid
    // and so draws them both, at every row a run adds; only a bar that comes or goes needs that.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        disconnect(bar, SIGNAL(rangeChanged(int, int)), this, SLOT(_q_showOrHideScrollBars()));
        connect(bar, &QScrollBar::rangeChanged, this, &TableGridView::ShowOrHideScrollBars,
                Qt::QueuedConnection);
    }
}

void TableGridView::SetOption(GridOption option, bool on) {
    m_options[Slot(option)] = on;
    if (on && option == GridOption::Editing)
        m_options[Slot(GridOption::RangeSelect)] = false;
    if (on && option == GridOption::RangeSelect)
        m_options[Slot(GridOption::Editing)] = false;
    ApplyOption(GridOption::Editing);
    ApplyOption(GridOption::RangeSelect);
    ApplyOption(option);
    Q_EMIT OptionsChanged();
}

bool TableGridView::OptionOn(GridOption option) const {
    return m_options[Slot(option)];
}

void TableGridView::ApplyOption(GridOption option) {
    const bool on = OptionOn(option);
    switch (option) {
        case GridOption::Editing:
            m_model->SetEditable(on);
            setEditTriggers(
                on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                   : QAbstractItemView::NoEditTriggers);
            break;
        case GridOption::RangeSelect:
            setSelectionMode(on ? QAbstractItemView::ContiguousSelection
                                : QAbstractItemView::SingleSelection);
            break;
        case GridOption::RowMoving:
            verticalHeader()->setSectionsMovable(on);
            break;
        case GridOption::ColumnMoving:
            horizontalHeader()->setSectionsMovable(on);
            break;
        case GridOption::ColumnSizing:
            horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive
                                                        : QHeaderView::Fixed);
            break;
        case GridOption::RowSizing:
            verticalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive
                                                      : QHeaderView::Fixed);
            break;
        case GridOption::RowSelect:
            setSelectionBehavior(on ? QAbstractItemView::SelectRows
                                    : QAbstractItemView::SelectItems);
            break;
        case GridOption::Count:
            break;
    }
}

core::TableRect TableGridView::Selection() const {
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) {
        const int c = CurrentGridColumn();
        const int r = CurrentGridRow();
        return core::TableRect{c, r, c, r};
    }
    int left = m_model->columnCount(), top = m_model->rowCount(), right = -1, bottom = -1;
    for (const QItemSelectionRange& range : selection) {
        left = std::min(left, range.left());
        top = std::min(top, range.top());
        right = std::max(right, range.right());
        bottom = std::max(bottom, range.bottom());
    }
    return core::TableRect{m_model->GridColumn(left), m_model->GridRow(top),
                           m_model->GridColumn(right), m_model->GridRow(bottom)};
}

bool TableGridView::WholeColumnsSelected() const {
    const QModelIndexList columns = selectionModel()->selectedColumns();
    return !columns.isEmpty();
}

void TableGridView::SelectRect(const core::TableRect& rect) {
    const QModelIndex topLeft = m_model->GridIndex(rect.Left, std::max(rect.Top, 0));
    const QModelIndex bottomRight = m_model->GridIndex(rect.Right, rect.Bottom);
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    selectionModel()->select(QItemSelection(topLeft, bottomRight),
                             QItemSelectionModel::ClearAndSelect);
}

void TableGridView::SetCurrentCell(int column, int row) {
    const QModelIndex index = m_model->GridIndex(column, row);
    if (index.isValid())
        setCurrentIndex(index);
}

int TableGridView::CurrentGridColumn() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? m_model->GridColumn(current.column())
                             : m_state.TableData.CurrentColumn;
}

int TableGridView::CurrentGridRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? m_model->GridRow(current.row()) : m_state.TableData.CurrentRow;
}

void TableGridView::Sync() {
    const bool locked = m_state.TableData.FixedRows >= 2;
    m_model->Sync();
    UpdateHeaderLayout();
    // Without the lock the names row scrolls with the data: it comes into view at the top.
    if (m_locked && !locked)
        scrollToTop();
    m_locked = locked;
}

void TableGridView::SyncRow(int gridRow) {
    const bool locked = m_state.TableData.FixedRows >= 2;
    QHeaderView* rows = verticalHeader();
    const int oldCount = rows->count();
    const int offset = rows->offset();
    // Rows added at the end leave the row numbers shown where they are, but the header draws
    // all of them again when its sections grow: only the new numbers are drawn here.
    QWidget* numbers = rows->viewport();
    const bool numbersUpdating = numbers->updatesEnabled();
    numbers->setAttribute(Qt::WA_UpdatesDisabled, true);
    const bool synced = locked == m_locked && m_model->SyncRow(gridRow);
    numbers->setAttribute(Qt::WA_UpdatesDisabled, !numbersUpdating);
    if (!synced || rows->count() < oldCount || rows->offset() != offset)
        numbers->update();
    if (!synced) {
        Sync();
        return;
    }
    // The row's number and the new ones: only their own row headers are drawn again (a change
    // of the header data would redraw the whole grid as well).
    auto drawNumber = [rows, numbers](int section) {
        numbers->update(0, rows->sectionViewportPosition(section), numbers->width(),
                        rows->sectionSize(section));
    };
    for (int section = oldCount; section < rows->count(); ++section)
        drawNumber(section);
    const int section = m_model->ModelRow(gridRow);
    if (section >= 0 && section < m_model->rowCount())
        drawNumber(section);
}

void TableGridView::SetRowNumberWidth(int width) {
    m_rowNumberWidth = width;
    UpdateHeaderLayout();
}

void TableGridView::UpdateHeaderLayout() {
    m_rowHeight = DefaultRowHeight(font());
    verticalHeader()->setDefaultSectionSize(m_rowHeight);
    const bool locked = m_state.TableData.FixedRows >= 2;
    horizontalHeader()->setFixedHeight(locked ? 2 * m_rowHeight : m_rowHeight);
    const int digits = QFontMetrics(font()).horizontalAdvance(QStringLiteral("4396"));
    verticalHeader()->setFixedWidth(std::max(m_rowNumberWidth, digits + kRowNumberMargin));
    m_corner->SetText(locked ? QStringLiteral("\n") + m_state.TableData.Cells[0][1] : QString());
    updateGeometries();
}

void TableGridView::updateGeometries() {
    QTableView::updateGeometries();
    if (m_corner)
        m_corner->PlaceOver(*this);
}

void TableGridView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_corner)
        UpdateHeaderLayout();
}

void TableGridView::OnRowCountChanged(int oldCount, int newCount) {
    if (newCount <= oldCount) {
        rowCountChanged(oldCount, newCount);
        return;
    }
    // Rows added at the end move none of the rows shown: the scroll bar takes the new range and
    // only the new rows are drawn, as a run adds a row at every point. A table scrolled to its
    // end showed its last row at the bottom edge; with a row more it shows rows from the top
    // one's edge again, and every row shown moves.
    const int offset = verticalHeader()->offset();
    if (!ExtendVerticalRange())
        updateGeometries();
    if (verticalHeader()->offset() != offset) {
        viewport()->update();
        return;
    }
    const int top = rowViewportPosition(oldCount);
    if (top < viewport()->height())
        viewport()->update(QRect(0, top, viewport()->width(), viewport()->height() - top));
}

bool TableGridView::ExtendVerticalRange() {
    // What QTableView::updateGeometries sets for the rows when the scroll bar is shown already
    // and stays: the range in whole rows, the rows that fit, and the row header's offset.
    QScrollBar* bar = verticalScrollBar();
    if (verticalScrollMode() != QAbstractItemView::ScrollPerItem || !bar->isVisibleTo(this) ||
        horizontalHeader()->isHidden() || verticalHeader()->isHidden())
        return false;
    const QHeaderView* rows = verticalHeader();
    const int viewportHeight = viewport()->height();
    int rowsInViewport = 0;
    for (int height = 0, row = rows->count() - 1; row >= 0; --row) {
        const int logical = rows->logicalIndex(row);
        if (rows->isSectionHidden(logical))
            continue;
        height += rows->sectionSize(logical);
        if (height > viewportHeight)
            break;
        ++rowsInViewport;
    }
    rowsInViewport = std::max(rowsInViewport, 1);
    const int visibleRows = rows->count() - rows->hiddenSectionCount();
    if (visibleRows - rowsInViewport <= 0)
        return false;
    bar->setRange(0, visibleRows - rowsInViewport);
    bar->setPageStep(rowsInViewport);
    bar->setSingleStep(1);
    if (bar->maximum() > 0 && bar->value() == bar->maximum())
        verticalHeader()->setOffsetToLastSection();
    else
        verticalHeader()->setOffsetToSectionPosition(bar->value());
    return true;
}

void TableGridView::ShowOrHideScrollBars() {
    auto shown = [this](const QScrollBar* bar, Qt::ScrollBarPolicy policy) {
        return policy == Qt::ScrollBarAlwaysOn ||
               (policy == Qt::ScrollBarAsNeeded && bar->maximum() > bar->minimum());
    };
    if (shown(horizontalScrollBar(), horizontalScrollBarPolicy()) !=
            horizontalScrollBar()->isVisibleTo(this) ||
        shown(verticalScrollBar(), verticalScrollBarPolicy()) !=
            verticalScrollBar()->isVisibleTo(this)) {
        setViewportMargins(viewportMargins());
    }
}

void TableGridView::OnColumnSectionMoved(int, int oldVisual, int newVisual) {
    // The header only moved its section; the data move in the table, and the header goes back
    // to showing A, B, C in order.
    {
        const QSignalBlocker blocker(horizontalHeader());
        horizontalHeader()->moveSection(newVisual, oldVisual);
    }
    Q_EMIT ColumnMoved(m_model->GridColumn(oldVisual), m_model->GridColumn(newVisual));
}

void TableGridView::OnRowSectionMoved(int, int oldVisual, int newVisual) {
    {
        const QSignalBlocker blocker(verticalHeader());
        verticalHeader()->moveSection(newVisual, oldVisual);
    }
    const int from = m_model->GridRow(oldVisual);
    const int to = m_model->GridRow(newVisual);
    if (from < 2 || to < 2)
        return;  // the names row stays where it is
    Q_EMIT RowMoved(from, to);
}

}  // namespace velora::table::ui
