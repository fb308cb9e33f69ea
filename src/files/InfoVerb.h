#pragma once
// The command line's "info" verb: reads a data file the way "&Hent Opgave ..." does and prints
// what it holds, one "name: value" pair a line.
//   velora-cli info FILE

#include <QStringList>

#include "expr/EvalVerb.h"

namespace velora::core {
class AppState;
}

namespace velora::files {

// args are the words after "info". Exit code 0 success, 1 a file that cannot be read, 2 usage.
// The frame is the one the file gives, or the autoscaled one when it gives none.
expr::VerbOutput RunInfoVerb(core::AppState& state, const QStringList& args);

}  // namespace velora::files
