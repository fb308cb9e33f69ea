/*
 * Draws grid cells with its own overflow rule, writes an edit to the model only when the text
 * changed, and lets a block paste take over the paste key inside an open editor. The two callbacks
 * set by SetBlockPaste are used only when both are set, and isBlock decides at each paste key
 * whether the block or the editor pastes.
 */
#include "table/ui/GridCellDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QPainter>
#include <algorithm>

namespace velora::table::ui {

// The style draws the background and selection with the text removed; the text is then drawn by
// hand so overflow can be handled per alignment.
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
    // Right-aligned text that does not fit becomes hashes filling the width, at least one: a 40 px
    // area with an 8 px "#" shows 5; other text is elided at the right.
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

// The editor's user property is compared as text with the cell's edit data; when equal nothing is
// written, so entering and leaving a cell is not a change.
void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    const QByteArray property = editor->metaObject()->userProperty().name();
    if (editor->property(property.constData()).toString() == index.data(Qt::EditRole).toString())
        return;
    QStyledItemDelegate::setModelData(editor, model, index);
}

void GridCellDelegate::SetBlockPaste(std::function<bool()> isBlock,
                                     std::function<void()> pasteBlock) {
    m_isBlock = std::move(isBlock);
    m_pasteBlock = std::move(pasteBlock);
}

bool GridCellDelegate::eventFilter(QObject* object, QEvent* event) {
    // The editor claims Ctrl+V in its shortcut override, before any window shortcut sees it.
    const auto type = event->type();
    auto* editor = qobject_cast<QWidget*>(object);
    // Both the shortcut override and the key press are taken, and isBlock is asked only for a
    // paste key in an editor.
    if (editor != nullptr && m_isBlock && m_pasteBlock &&
        (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && m_isBlock()) {
        // Closed without committing: the block writes this cell too.
        Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
        m_pasteBlock();
        event->accept();
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace velora::table::ui
