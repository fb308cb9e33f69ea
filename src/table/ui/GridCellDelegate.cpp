#include "table/ui/GridCellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

namespace velora::table::ui {

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QString text = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const QRect area = opt.rect.adjusted(Inset, 0, -Inset, 0);
    const QFontMetrics& fm = opt.fontMetrics;
    const Qt::Alignment align = opt.displayAlignment;
    if (fm.horizontalAdvance(text) > area.width()) {
        if (align & Qt::AlignRight) {
            const int hashes = std::max(1, area.width() / std::max(1, fm.horizontalAdvance(u'#')));
            text = QString(hashes, u'#');
        } else {
            text = fm.elidedText(text, Qt::ElideRight, area.width());
        }
    }
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(
        opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(area, static_cast<int>(align | Qt::TextSingleLine), text);
    painter->restore();
}

}  // namespace velora::table::ui
