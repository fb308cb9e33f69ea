/*
 * A read-only QTableView over a StringGridModel that it owns, drawn by GridCellDelegate, with a
 * GridCorner laid over the header corner. Size, cell and clear calls pass straight to the model.
 * Setting cell (0,0) and Clear also set the corner's text, so the corner shows what the model
 * holds there. updateGeometries repositions the corner whenever the view lays out its headers.
 * SetEditable switches both the model's editability and the view's edit triggers.
 */
#include "table/ui/StringGridView.h"
#include "table/ui/TableMetrics.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <algorithm>

#include "table/StringGridModel.h"
#include "table/ui/GridCellDelegate.h"
#include "table/ui/GridCorner.h"

namespace velora::table::ui {

StringGridView::StringGridView(QWidget* parent)
    : QTableView(parent), m_model(new StringGridModel(this)) {
    setObjectName(QStringLiteral("QLGrid2"));
    setModel(m_model);
    setItemDelegate(new GridCellDelegate(this));
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Screens 640 pixels wide or narrower get a 20-pixel minimum row height, others 24. A taller
    // font raises it: a 22-pixel font height gives max(24, 28) = 28.
    const int base = screen && screen->geometry().width() <= 640 ? 20 : 24;
    const int rowHeight = std::max(base, fontMetrics().height() + 6);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    // Fixed sections keep every row at that height, and the header row is fixed to the same height
    // below.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setDefaultSectionSize(kGridColumnWidth);
    // Column 0 is the vertical header, so its width is fixed on the header rather than taken from
    // the section size.
    verticalHeader()->setFixedWidth(kGridColumnWidth);
    horizontalHeader()->setFixedHeight(rowHeight);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    // Made last, after the headers are set up. Until then m_corner is null, and updateGeometries
    // skips it.
    m_corner = new GridCorner(this);
}

void StringGridView::SetSize(int columns, int rows) {
    m_model->SetSize(columns, rows);
}
int StringGridView::ColCount() const {
    return m_model->ColCount();
}
int StringGridView::RowCount() const {
    return m_model->RowCount();
}

void StringGridView::SetCell(int column, int row, const QString& text) {
    m_model->SetCell(column, row, text);
    // Cell (0,0) lies under the corner, so its text is mirrored there.
    if (column == 0 && row == 0)
        m_corner->SetText(text);
}

QString StringGridView::Cell(int column, int row) const {
    return m_model->Cell(column, row);
}

void StringGridView::Clear() {
    m_model->Clear();
    m_corner->SetText(QString());
}

void StringGridView::SetEditable(bool on) {
    m_model->SetEditable(on);
    // Editing starts on a double-click, the edit key, any typed key or a click on a selected cell.
    // When off, the view opens no editor.
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                       : QAbstractItemView::NoEditTriggers);
}

void StringGridView::SetFirstColumnWidth(int width) {
    verticalHeader()->setFixedWidth(width);
}

void StringGridView::updateGeometries() {
    // The base class lays out the headers first, so PlaceOver reads their new sizes.
    QTableView::updateGeometries();
    if (m_corner)
        m_corner->PlaceOver(*this);
}

}  // namespace velora::table::ui
