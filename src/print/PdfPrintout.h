#pragma once
// Opens a file as "&Hent Opgave ..." does and prints the graph as the print button does (no
// dialog), the data listing of all points, or the whole table, to a PDF file on A4 portrait at
// 600 dpi ("velora-cli print").

#include <QString>

#include "expr/VerbOutput.h"
#include "print/ListingPlans.h"

namespace velora::core {
class AppState;
}

namespace velora::files {
struct TaskFiles;
}

namespace velora::print {

enum class Printout { Graph, Data, Table };

// Prints "pages: N" (pages written, copies included). Exit code 0 printed, 1 the file could not
// be read or the PDF not written. cellText is what a table cell shows.
expr::VerbOutput PrintToPdf(core::AppState& state, files::TaskFiles& files, const QString& input,
                            const QString& output, Printout printout, int copies,
                            const TableCellText& cellText);

}  // namespace velora::print
