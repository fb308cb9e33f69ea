#pragma once
// velora-cli print: opens a file as "&Hent Opgave ..." does and prints the graph, the data
// listing or the table to a PDF file. Needs a QGuiApplication (fonts).

#include <QStringList>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"
#include "print/ListingPlans.h"

namespace velora::core {
class AppState;
}
namespace velora::files {
struct TaskFiles;
}

namespace velora::cli {

const VerbSpec& PrintSpec();

// args are the words after "print". Exit code 0 printed, 1 the file could not be read or the
// PDF not written, 2 a usage error. cellText is what a table cell shows.
expr::VerbOutput RunPrintVerb(core::AppState& state, files::TaskFiles& files,
                              const QStringList& args, const print::TableCellText& cellText);

}  // namespace velora::cli
