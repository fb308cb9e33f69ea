#include "graph/ui/StylePictures.h"

#include <QApplication>
#include <QPainter>

#include "graph/DrawTarget.h"
#include "graph/Markers.h"

namespace velora::graph::ui {

namespace {

constexpr int kPadding = 2;       // around a row's contents
constexpr int kLabelGap = 6;      // between "1:" and the picture
constexpr int kNarrowWidth = 44;  // below 100 dots per inch
constexpr int kWideWidth = 60;
constexpr int kPictureHeight = 20;
constexpr int kAxisPictureHeight = 50;

void DrawLine(QPainter& p, const QRect& r, int type) {
    p.setPen(QPen(p.pen().color(), 1, graph::LinePenStyle(type)));
    const int y = r.center().y();
    p.drawLine(r.left() + 3, y, r.right() - 3, y);
}

// The graph's own marker, at the picture's centre.
void DrawMarkerPicture(QPainter& p, const QRect& r, int type) {
    graph::DrawTarget target{p};
    graph::DrawMarker(target, QPointF(r.center()), type, p.pen().color());
}

void DrawGrid(QPainter& p, const QRect& r, int type) {
    const QPoint c = r.center();
    const QColor colour = p.pen().color();
    switch (type) {
        case 1:
            p.drawPoint(c);
            break;
        case 2:
            p.drawLine(c.x() - 2, c.y(), c.x() + 2, c.y());
            p.drawLine(c.x(), c.y() - 2, c.x(), c.y() + 2);
            break;
        case 3:
        case 4:
        case 5:
            // Grid lines are dashed in the graph, and so here.
            p.setPen(QPen(colour, 1, Qt::DashLine));
            if (type != 4)
                p.drawLine(r.left() + 2, c.y(), r.right() - 2, c.y());
            if (type != 3)
                p.drawLine(c.x(), r.top() + 2, c.x(), r.bottom() - 2);
            break;
        default:
            break;  // 0: no grid
    }
}

// A horizontal axis from x0 to x1 at row y, crossing the vertical axis at column ox, with an
// arrow at x1 and, when `broken`, the two slanted strokes just right of the crossing that say
// the axis does not start at zero.
void HorizontalAxis(QPainter& p, int x0, int x1, int y, int ox, bool broken) {
    if (broken) {
        p.drawLine(x0, y, ox + 5, y);
        p.drawLine(ox + 9, y, x1, y);
        p.drawLine(ox + 4, y + 3, ox + 7, y - 3);
        p.drawLine(ox + 7, y + 3, ox + 10, y - 3);
    } else {
        p.drawLine(x0, y, x1, y);
    }
    p.drawLine(x1, y, x1 - 4, y - 3);
    p.drawLine(x1, y, x1 - 4, y + 3);
    for (int x = ox + 15; x < x1 - 5; x += 7)
        p.drawLine(x, y - 1, x, y + 1);
}

// The vertical axis from y0 (lower end) up to y1 at column x, crossing at row oy.
void VerticalAxis(QPainter& p, int x, int y0, int y1, int oy, bool broken) {
    if (broken) {
        p.drawLine(x, y0, x, oy - 5);
        p.drawLine(x, oy - 9, x, y1);
        p.drawLine(x - 3, oy - 4, x + 3, oy - 7);
        p.drawLine(x - 3, oy - 7, x + 3, oy - 10);
    } else {
        p.drawLine(x, y0, x, y1);
    }
    p.drawLine(x, y1, x - 3, y1 + 4);
    p.drawLine(x, y1, x + 3, y1 + 4);
    for (int y = oy - 15; y > y1 + 5; y -= 7)
        p.drawLine(x - 1, y, x + 1, y);
}

void DrawAxes(QPainter& p, const QRect& r, int position) {
    if (position == 4) {
        // The box: a frame with ticks inward from the lower and left edges.
        const QRect box(QPoint(r.left() + 8, r.top() + 5), QPoint(r.right() - 4, r.bottom() - 8));
        p.drawRect(box);
        for (int x = box.left() + 7; x < box.right(); x += 7) {
            p.drawLine(x, box.bottom(), x, box.bottom() - 2);
        }
        for (int y = box.bottom() - 7; y > box.top(); y -= 7) {
            p.drawLine(box.left(), y, box.left() + 2, y);
        }
        return;
    }
    // Arrowed crosses: break marks on both axes (1), the vertical one (5), the horizontal one
    // (6), or none (7).
    const bool horizontalBreak = position == 0 || position == 2;
    const bool verticalBreak = position == 0 || position == 1;
    const QPoint origin(r.left() + 9, r.bottom() - 9);
    HorizontalAxis(p, r.left() + 3, r.right() - 3, origin.y(), origin.x(), horizontalBreak);
    VerticalAxis(p, origin.x(), r.bottom() - 3, r.top() + 3, origin.y(), verticalBreak);
}

}  // namespace

StylePictures::StylePictures(graph::StyleList list, QObject* parent)
    : QStyledItemDelegate(parent), m_list(list), m_picture(PictureSize(list, 96.0)) {}

QSize StylePictures::PictureSize(graph::StyleList list, qreal dotsPerInch) {
    const int width = dotsPerInch < 100.0 ? kNarrowWidth : kWideWidth;
    return {width, list == graph::StyleList::Axis ? kAxisPictureHeight : kPictureHeight};
}

void StylePictures::Draw(QPainter& painter, const QRect& area, graph::StyleList list, int position,
                         const QColor& colour) {
    painter.save();
    // Crisp single pixels, as the graph draws them.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, Qt::white);
    painter.setClipRect(area);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    if (position >= 0 && position < graph::StyleListCount(list)) {
        switch (list) {
            case graph::StyleList::Line:
                DrawLine(painter, area, position);
                break;
            case graph::StyleList::Marker:
                DrawMarkerPicture(painter, area, position);
                break;
            case graph::StyleList::Grid:
                DrawGrid(painter, area, position);
                break;
            case graph::StyleList::Axis:
                DrawAxes(painter, area, position);
                break;
        }
    }
    painter.restore();
}

void StylePictures::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QString label = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    painter->save();
    const bool enabled = (opt.state & QStyle::State_Enabled) != 0;
    const bool selected = (opt.state & QStyle::State_Selected) != 0;
    const QPalette::ColorGroup group = enabled ? QPalette::Normal : QPalette::Disabled;
    painter->setPen(
        opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const int labelWidth = opt.fontMetrics.horizontalAdvance(QStringLiteral("7:"));
    const QRect labelRect(opt.rect.left() + kPadding + 2, opt.rect.top(), labelWidth,
                          opt.rect.height());
    painter->drawText(labelRect, Qt::AlignVCenter | Qt::AlignRight, label);

    const QRect picture(QPoint(labelRect.right() + 1 + kLabelGap,
                               opt.rect.top() + (opt.rect.height() - m_picture.height()) / 2),
                        m_picture);
    // A locked list shows its pictures faded, like its label.
    if (!enabled)
        painter->setOpacity(0.4);
    Draw(*painter, picture, m_list, index.row(), graph::ToQColor(m_colour));
    painter->setOpacity(1.0);
    painter->setPen(opt.palette.color(group, QPalette::Mid));
    painter->drawRect(picture.adjusted(-1, -1, 0, 0));
    painter->restore();
}

QSize StylePictures::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const int labelWidth = option.fontMetrics.horizontalAdvance(QStringLiteral("7:"));
    return {kPadding + 2 + labelWidth + kLabelGap + m_picture.width() + kPadding + 4,
            m_picture.height() + 2 * kPadding + 2};
}

}  // namespace velora::graph::ui
