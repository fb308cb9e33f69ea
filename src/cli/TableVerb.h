#pragma once
// velora-cli table: opens a file as "&Hent Opgave ..." does, applies column formulas in order
// as the formula panel's OK, and prints the table, and the statistics of one column on request.

#include <QStringList>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}
namespace velora::files {
struct TaskFiles;
}

namespace velora::cli {

const VerbSpec& TableSpec();

// args are the words after "table". Exit code 0 success, 1 a file that cannot be read or a
// formula error, 2 usage.
expr::VerbOutput RunTableVerb(core::AppState& state, files::TaskFiles& files,
                              const QStringList& args);

}  // namespace velora::cli
