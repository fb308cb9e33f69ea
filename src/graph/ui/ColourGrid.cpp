/*
 * Paints the sixteen palette colours as a 2 x 8 grid of CellSize squares and turns a left
 * press-and-drag on a cell into a copy drag of that colour. A press records the cell and point. A
 * move with the left button held that goes past the platform drag distance starts the QDrag with
 * colour mime data and a swatch pixmap. A release or a non-left press clears the recorded cell.
 */
#include "graph/ui/ColourGrid.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "graph/FormatChoice.h"

namespace velora::graph::ui {

ColourGrid::ColourGrid(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::OpenHandCursor);
}

QSize ColourGrid::sizeHint() const {
    // The extra pixel leaves room for the right and bottom border lines that drawRect paints one
    // pixel past each cell: 8*20+1 = 161 by 2*20+1 = 41.
    return {Columns * CellSize + 1, Rows * CellSize + 1};
}

QRect ColourGrid::CellRect(int cell) const {
    return {(cell % Columns) * CellSize, (cell / Columns) * CellSize, CellSize, CellSize};
}

int ColourGrid::CellAt(const QPoint& pos) const {
    if (pos.x() < 0 || pos.y() < 0)
        return -1;
    const int column = pos.x() / CellSize;
    const int row = pos.y() / CellSize;
    if (column >= Columns || row >= Rows)
        return -1;
    // Cells are numbered row by row: the point (45, 25) gives column 2, row 1, so cell 10.
    return row * Columns + column;
}

core::ColourValue ColourGrid::ColourOf(int cell) const {
    return graph::ColourGridPalette()[static_cast<std::size_t>(cell)];
}

QMimeData* ColourGrid::MimeFor(core::ColourValue colour) {
    auto* mime = new QMimeData;
    mime->setColorData(graph::ToQColor(colour));
    return mime;
}

void ColourGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (int cell = 0; cell < Rows * Columns; ++cell) {
        const QRect r = CellRect(cell);
        p.fillRect(r, graph::ToQColor(ColourOf(cell)));
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(r);
    }
}

void ColourGrid::mousePressEvent(QMouseEvent* event) {
    // A press with any other button, or outside the grid, stores -1, so mouseMoveEvent starts no
    // drag.
    m_pressedCell = event->button() == Qt::LeftButton ? CellAt(event->position().toPoint()) : -1;
    m_pressPos = event->position().toPoint();
}

void ColourGrid::mouseMoveEvent(QMouseEvent* event) {
    if (m_pressedCell < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - m_pressPos).manhattanLength() <
        QApplication::startDragDistance()) {
        return;
    }
    const core::ColourValue colour = ColourOf(m_pressedCell);
    // The cell is cleared before exec, so later moves of the same press cannot start a second
    // drag.
    m_pressedCell = -1;
    QPixmap swatch(CellSize, CellSize);
    swatch.fill(graph::ToQColor(colour));
    auto* drag = new QDrag(this);
    drag->setMimeData(MimeFor(colour));
    drag->setPixmap(swatch);
    drag->setHotSpot(QPoint(CellSize / 2, CellSize / 2));
    drag->exec(Qt::CopyAction);
}

void ColourGrid::mouseReleaseEvent(QMouseEvent*) {
    m_pressedCell = -1;
}

}  // namespace velora::graph::ui
