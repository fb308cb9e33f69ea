#pragma once
// "Kopi til Excel": the table as a flat OpenDocument spreadsheet (.fods) that the desktop's
// spreadsheet program opens. One sheet "Velora Data": the names in a bold first row, then the
// data rows, numbers as numbers with the column's decimals, text columns as text.

#include <QChar>
#include <QString>

#include "core/TableColumns.h"

class QIODevice;

namespace velora::core {
class AppState;
}

namespace velora::table {

class IDesktopOpener;

inline constexpr char16_t SpreadsheetSheetName[] = u"Velora Data";

// Writes columns 1..LastUsedColumn and every data row; false when the device fails. Values are
// the shown ones (times the column's factor), in full precision.
bool WriteFlatSpreadsheet(const core::TableColumns& t, QIODevice& device, QChar decimal);

struct SpreadsheetCopy {
    QString Path;  // the file written, empty when it could not be made
    bool Written = false;
    bool Opened = false;
};

// Writes the table into a new file in `folder` and opens it with `opener`.
SpreadsheetCopy CopyToSpreadsheet(core::AppState& state, IDesktopOpener& opener,
                                  const QString& folder);
// Tells a failed copy in the message dialog, with the file's place when it was written.
void ReportSpreadsheetCopy(core::AppState& state, const SpreadsheetCopy& copy,
                           const QString& folder);

}  // namespace velora::table
