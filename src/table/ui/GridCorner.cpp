#include "table/ui/GridCorner.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>

namespace velora::table::ui {

void GridCorner::PlaceOver(const QTableView& view) {
    const int f = view.frameWidth();
    setGeometry(f, f, view.verticalHeader()->width(), view.horizontalHeader()->height());
    raise();
}

GridCorner::GridCorner(QWidget* parent) : QWidget(parent) {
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
