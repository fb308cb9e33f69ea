#pragma once
// velora-cli logger: the sound-level logger's list of series, or one series' samples.

#include <QStringList>

#include "expr/EvalVerb.h"

namespace velora::core {
class AppState;
}

namespace velora::instruments {

// args are the words after "logger": --port COMn|PATH and --status or --series N. Prints
// "series: n count dd-mm-yy hh:mm:00 interval unit" per stored series, or "sample: t level mark"
// per sample. Exit 0 read, 1 no or bad reply, 2 usage.
expr::VerbOutput RunLoggerVerb(core::AppState& state, const QStringList& args);

}  // namespace velora::instruments
