#pragma once
// The command line's "print" verb: opens a file as "&Hent Opgave ..." does and prints the graph
// as the print button does (no dialog), the data listing of all points, or the whole table, to a
// PDF file on A4 portrait at 600 dpi.
//   velora-cli print FILE -o OUT.pdf [--table | --data] [--copies N]

#include <QStringList>

#include "expr/EvalVerb.h"
#include "files/ListingPlans.h"

namespace velora::core {
class AppState;
}

namespace velora::files {

struct TaskFiles;

// Prints "pages: N" (pages written, copies included). Exit code 0 printed, 1 the file could not
// be read or the PDF not written, 2 a usage error. cellText is what a table cell shows.
expr::VerbOutput RunPrintVerb(core::AppState& state, TaskFiles& files, const QStringList& args,
                              const TableCellText& cellText);

}  // namespace velora::files
