#pragma once
// The small pictures of the format dialog's four lists: each row shows its number ("1:") and
// the line, marker, grid or axis type it stands for, drawn in the list's current colour on
// white, so that the user sees the style as the graph will show it.

#include <QStyledItemDelegate>

#include "core/GraphState.h"
#include "graph/FormatChoice.h"

namespace velora::graph::ui {

class StylePictures : public QStyledItemDelegate {
    Q_OBJECT
  public:
    StylePictures(graph::StyleList list, QObject* parent = nullptr);

    // Pictures are 60 pixels wide (44 below 100 dots per inch) and 20 high, axis pictures 50.
    static QSize PictureSize(graph::StyleList list, qreal dotsPerInch);
    // Draws the picture of list position `position` into `area` (white background included).
    static void Draw(QPainter& painter, const QRect& area, graph::StyleList list, int position,
                     const QColor& colour);

    void SetColour(core::ColourValue colour) { m_colour = colour; }
    core::ColourValue Colour() const { return m_colour; }
    void SetPictureSize(const QSize& size) { m_picture = size; }
    QSize PictureSize() const { return m_picture; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    graph::StyleList m_list;
    core::ColourValue m_colour = core::ColourBlack;
    QSize m_picture;
};

}  // namespace velora::graph::ui
