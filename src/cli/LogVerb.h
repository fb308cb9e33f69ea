#pragma once
// velora-cli log: one real instrument on a serial port measured through the program's cycle and
// saved as a graph file, or two to eight together, saved row by row as a table file.

#include <QStringList>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"
#include "files/InstrumentLog.h"

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::cli {

const VerbSpec& LogSpec();

// args are the words after "log". seams.Multi serves several pairs. Exit 0 saved, 1 not
// connected, no point or row, a run cut short or a failed save, 2 usage.
expr::VerbOutput RunLogVerb(core::AppState& state, core::MeasurementCycle& cycle,
                            const QStringList& args, const files::LogSeams& seams);

}  // namespace velora::cli
