/*
 * Adds the pair of named row spin boxes, both limited to the same range, to a form layout and
 * returns them.
 */
#include "table/ui/RowRangeFields.h"

#include <QFormLayout>
#include <QSpinBox>
#include <algorithm>

#include "core/TableColumns.h"

namespace velora::table::ui {

RowRangeFields AddRowRangeFields(QFormLayout& form, QWidget* parent, const core::TableColumns& t,
                                 int first, int last) {
    // The upper bound is the table's data rows capped at TableDataRowCapacity and never below 1,
    // so an empty table still gives 1..1. With 250 rows and a larger capacity, both fields run
    // 1..250. A start value outside the range is clamped by setValue.
    const int rows = std::max(std::min(t.DataRows(), core::TableDataRowCapacity), 1);
    const auto field = [&](const char* name, int value) {
        auto* box = new QSpinBox(parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(1, rows);
        box->setValue(value);
        return box;
    };
    RowRangeFields f{field("FirstRowEdit", first), field("LastRowEdit", last)};
    form.addRow(QStringLiteral("Fra række:"), f.First);
    form.addRow(QStringLiteral("Til række:"), f.Last);
    return f;
}

}  // namespace velora::table::ui
