#pragma once
// velora-cli logger: the sound-level logger's list of series, or one series' samples.

#include <QStringList>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::cli {

const VerbSpec& LoggerSpec();

// args are the words after "logger". Exit 0 read, 1 no or bad reply, 2 usage.
expr::VerbOutput RunLoggerVerb(core::AppState& state, const QStringList& args);

}  // namespace velora::cli
