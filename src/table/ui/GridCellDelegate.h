#pragma once
// Draws a grid cell as the table lays it out: numbers right-aligned 3 pixels inside the cell,
// text left-aligned, headers centred, always vertically centred. A number too wide for its
// column shows "#" signs rather than losing its leading digits.

#include <QStyledItemDelegate>

namespace velora::table::ui {

class GridCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int Inset = 3;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace velora::table::ui
