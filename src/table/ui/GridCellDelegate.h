#pragma once
// Draws a grid cell as the table lays it out: numbers right-aligned 3 pixels inside the cell,
// text left-aligned, headers centred, always vertically centred. A number too wide for its
// column shows "#" signs rather than losing its leading digits.

#include <QStyledItemDelegate>
#include <functional>

namespace velora::table::ui {

class GridCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int Inset = 3;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Ctrl+V in an open cell editor while the clipboard holds several cells (isBlock): the
    // editor closes and pasteBlock puts the block over the cells as "&Indsæt" does. A single
    // value still goes into the editor.
    // An editor left with the text it started with writes nothing back, so opening a cell and
    // pressing Enter or Tab never changes its value.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    void SetBlockPaste(std::function<bool()> isBlock, std::function<void()> pasteBlock);

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    std::function<bool()> m_isBlock;
    std::function<void()> m_pasteBlock;
};

}  // namespace velora::table::ui
