/*
 * A QTableView over a StringGridModel that it owns, painted by GridCellDelegate, with a GridCorner
 * covering the header corner. Data columns and the row-number column are 66 pixels wide. Size and
 * cell calls go to the model, and setting cell (0,0) or clearing also updates the corner text.
 * Every updateGeometries places the corner inside the frame where the two headers meet and raises
 * it.
 */
#include "table/ui/TQLGrid2.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <algorithm>

#include "table/StringGridModel.h"
#include "table/ui/GridCellDelegate.h"
#include "table/ui/GridCorner.h"

namespace velora::table::ui {

namespace {
// Default width in pixels of every data column, and the starting width of column 0.
constexpr int kColumnWidth = 66;
}

TQLGrid2::TQLGrid2(QWidget* parent) : QTableView(parent), m_model(new StringGridModel(this)) {
    setObjectName(QStringLiteral("QLGrid2"));
    setModel(m_model);
    setItemDelegate(new GridCellDelegate(this));
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A primary screen at most 640 pixels wide gives a 20-pixel minimum row height, otherwise 24.
    // With an 18-pixel font height, max(24, 24) keeps 24.
    const int base = screen && screen->geometry().width() <= 640 ? 20 : 24;
    const int rowHeight = std::max(base, fontMetrics().height() + 6);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    verticalHeader()->setFixedWidth(kColumnWidth);
    horizontalHeader()->setFixedHeight(rowHeight);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    m_corner = new GridCorner(this);
}

void TQLGrid2::SetSize(int columns, int rows) {
    m_model->SetSize(columns, rows);
}
int TQLGrid2::ColCount() const {
    return m_model->ColCount();
}
int TQLGrid2::RowCount() const {
    return m_model->RowCount();
}

void TQLGrid2::SetCell(int column, int row, const QString& text) {
    m_model->SetCell(column, row, text);
    // The model's cell (0,0) is hidden under the corner, so the corner shows its text instead.
    if (column == 0 && row == 0)
        m_corner->SetText(text);
}

QString TQLGrid2::Cell(int column, int row) const {
    return m_model->Cell(column, row);
}

void TQLGrid2::Clear() {
    m_model->Clear();
    m_corner->SetText(QString());
}

void TQLGrid2::SetEditable(bool on) {
    m_model->SetEditable(on);
    // When editing is off the view has no edit triggers, so no editor opens whatever the model
    // allows.
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                       : QAbstractItemView::NoEditTriggers);
}

void TQLGrid2::SetFirstColumnWidth(int width) {
    verticalHeader()->setFixedWidth(width);
}

void TQLGrid2::updateGeometries() {
    QTableView::updateGeometries();
    // m_corner is still null while the constructor runs, and the view may lay out its geometry
    // before then.
    if (!m_corner)
        return;
    const int f = frameWidth();
    // Inset by the frame width on both axes, as wide as column 0 and as tall as the header row, so
    // it covers exactly the view's corner.
    m_corner->setGeometry(f, f, verticalHeader()->width(), horizontalHeader()->height());
    // Raised on every call so no later sibling of the view draws over it.
    m_corner->raise();
}

}  // namespace velora::table::ui
