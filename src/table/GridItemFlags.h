#pragma once
// The item flags both grid models give a cell: enabled and selectable, and editable while the
// grid allows editing.

#include <QModelIndex>

namespace velora::table {

inline Qt::ItemFlags GridItemFlags(const QModelIndex& index, bool editable) {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable)
        f |= Qt::ItemIsEditable;
    return f;
}

}  // namespace velora::table
