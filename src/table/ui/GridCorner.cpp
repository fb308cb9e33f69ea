/*
 * Draws a header-styled corner cell over a QTableView and keeps it in place there. PlaceOver sizes
 * it inside the view's frame, as wide as the vertical header and as tall as the horizontal one,
 * and raises it only when a later visible sibling overlaps it. SetText repaints only when the text
 * changes, and paintEvent draws one header section with the text centred.
 */
#include "table/ui/GridCorner.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>

namespace velora::table::ui {

void GridCorner::PlaceOver(const QTableView& view) {
    const int f = view.frameWidth();
    setGeometry(f, f, view.verticalHeader()->width(), view.horizontalHeader()->height());
    // Raising a widget draws it again even where nothing lay over it; the view lays its
    // children out at every row a run adds.
    bool above = false;
    // Children later in the list are drawn above earlier ones, so only a sibling after this one
    // can cover the corner.
    for (const QObject* child : view.children()) {
        if (child == this) {
            above = true;
            continue;
        }
        const auto* sibling = qobject_cast<const QWidget*>(child);
        if (above && sibling != nullptr && !sibling->isHidden() &&
            sibling->geometry().intersects(geometry())) {
            raise();
            return;
        }
    }
}

GridCorner::GridCorner(QWidget* parent) : QWidget(parent) {
    // Clicks pass through to the view beneath, so the corner never takes mouse input.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GridCorner::SetText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void GridCorner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionHeader opt;
    opt.initFrom(this);
    opt.rect = rect();
    opt.position = QStyleOptionHeader::OnlyOneSection;
    opt.text = m_text;
    opt.textAlignment = Qt::AlignCenter;
    style()->drawControl(QStyle::CE_Header, &opt, &painter, this);
}

}  // namespace velora::table::ui
