#pragma once
// velora-cli info: reads a data, table or sound file the way "&Hent Opgave ..." does and prints
// what it holds, one "name: value" pair a line.

#include <QStringList>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::cli {

const VerbSpec& InfoSpec();

// args are the words after "info". Exit code 0 success, 1 a file that cannot be read, 2 usage.
expr::VerbOutput RunInfoVerb(core::AppState& state, const QStringList& args);

}  // namespace velora::cli
