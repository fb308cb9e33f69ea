#pragma once
// The command line's "log" verb: a real instrument on a serial port, connected as the instrument
// dialog connects it, measured through the program's cycle on the real clock and saved as
// "&Gem data" saves.
//   velora-cli log --port COMn|PATH --apparatus N --interval S --count N -o OUT.DAT
// With several --port/--apparatus pairs it measures them together (MultiLogVerb.h).

#include <QStringList>
#include <functional>
#include <string>

#include "expr/EvalVerb.h"

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::files {

struct MultiLogParts;

struct LogSeams {
    std::function<bool()> StopRequested;            // Ctrl+C or SIGTERM: ends the run like "Stop"
    std::function<void(const std::string&)> Print;  // each stored point, as it comes
    const MultiLogParts* Multi = nullptr;           // for two to eight instruments
};

// Ticks a started run on the real clock until it ends, a stop is asked or it has run far longer
// than interval and count allow (a silent instrument); printNew after every tick.
void RunStartedCycle(core::AppState& state, core::MeasurementCycle& cycle, double interval,
                     long long count, const LogSeams& seams, const std::function<void()>& printNew);

// Exit 0 saved with at least one point; 1 not connected, no point or the save failed; 2 usage.
expr::VerbOutput RunLogVerb(core::AppState& state, core::MeasurementCycle& cycle,
                            const QStringList& args, const LogSeams& seams);

}  // namespace velora::files
