#pragma once
// The command line's "table" verb: opens a file as "&Hent Opgave ..." does, applies column
// formulas in order as the formula panel's OK, and prints the table, and the statistics of one
// column on request.
//   velora-cli table FILE [--column "C=EXPR"]... [--statistics LETTER [--rows R1:R2]]

#include <QStringList>

#include "expr/EvalVerb.h"

namespace velora::core {
class AppState;
}
namespace velora::files {
struct TaskFiles;
}

namespace velora::table {

// args are the words after "table". Exit code 0 success, 1 a file that cannot be read or a
// formula error, 2 usage.
expr::VerbOutput RunTableVerb(core::AppState& state, files::TaskFiles& files,
                              const QStringList& args);

}  // namespace velora::table
