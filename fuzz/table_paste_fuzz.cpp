// Feeds arbitrary clipboard text to the table's paste: it must never crash, never write outside
// the 19 columns and 4396 data rows, and leave a table that copies out and writes as a
// spreadsheet. The first byte picks the start column and the separators.

#include <QBuffer>
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/TableColumns.h"
#include "table/SpreadsheetFile.h"
#include "table/TableCommands.h"
#include "table/TablePaste.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velora;
    if (size == 0)
        return 0;
    const std::uint8_t pick = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                           static_cast<qsizetype>(size - 1));
    core::TableColumns t;
    table::PasteOptions options;
    options.StartColumn = 1 + pick % 19;
    options.List = (pick & 0x20) ? QChar(u',') : QChar(u';');
    options.Shown = (pick & 0x40) ? QChar(u'.') : QChar(u',');
    if (options.Shown == options.List)
        options.Shown = u'.';
    options.Decimal = table::PasteDecimal(text, options.Shown, options.List);
    options.KeepText = (pick & 0x80) != 0;
    if (pick & 0x10) {  // a prefixed column in the way
        t.ColumnFactor[options.StartColumn] = 1e-12;
        t.ColumnPrefix[options.StartColumn] = 0;
    }

    const table::PasteOutcome out = table::PasteIntoTable(t, text, options);
    if (t.RowCount < 3 || t.RowCount > core::TableDataRowLimit + 2)
        std::abort();
    if (t.ColCount < 1 || t.ColCount > core::TableGridColumnLimit)
        std::abort();
    if (out.LastRow > core::TableDataRowLimit || out.LastColumn > core::ColumnCount)
        std::abort();
    if (options.Decimal == options.List)
        std::abort();
    for (int c = 1; c < t.ColCount; ++c) {
        for (int r = 1; r <= t.DataRows(); ++r) {
            if (!std::isfinite(t.ColumnValues[c][r]))
                std::abort();
        }
    }
    (void)table::PasteMessage(out, options.StartColumn);

    const QString copied =
        table::SelectionText(t, table::SelectAllRect(t), options.Shown, options.List);
    if (copied.isEmpty())
        std::abort();
    QBuffer sheet;
    sheet.open(QIODevice::WriteOnly);
    if (!table::WriteFlatSpreadsheet(t, sheet, options.Shown))
        std::abort();
    return 0;
}
