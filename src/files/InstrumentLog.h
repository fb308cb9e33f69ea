#pragma once
// A real instrument on a serial port, connected as the instrument dialog connects it, measured
// through the program's cycle on the real clock and saved as "&Gem data" saves ("velora-cli
// log"; several instruments together: MultiInstrumentLog.h).

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "acquisition/InstrumentProbe.h"

#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
class IMemoSink;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::files {

struct MultiLogParts;

struct LogSeams {
    std::function<bool()> StopRequested;            // Ctrl+C or SIGTERM: ends the run like "Stop"
    std::function<void(const std::string&)> Print;  // each stored point, as it comes
    const MultiLogParts* Multi = nullptr;           // for two to eight instruments
    // A sigrok device ("--sigrok DRIVER[:conn=...]" and "--channel"): connects the first device
    // the spec finds; false, with the reason last in the memo, when it could not.
    std::function<bool(core::AppState&, core::IMemoSink&, const QString& spec,
                       const QString& channel)>
        ConnectSigrok;
};

enum class RunEnd {
    Ended,      // by the run itself: its count reached, or an instrument's line hung up
    StopAsked,  // Ctrl+C or SIGTERM
    TimeLimit   // far longer than interval and count allow: the instrument fell silent
};

// Ticks a started run on the real clock until it ends, a stop is asked or it has run far longer
// than interval and count allow (a silent instrument); printNew after every tick.
RunEnd RunStartedCycle(core::AppState& state, core::MeasurementCycle& cycle, double interval,
                       long long count, const LogSeams& seams,
                       const std::function<void()>& printNew);

// The line for a run that stored fewer than count points (rows) without a stop being asked:
// how many, and why in Danish (the line that hung up, an instrument that does not answer).
// Empty for a whole run or a stopped one.
std::string ShortRunText(const core::AppState& state, std::uint32_t stored, long long count,
                         RunEnd end);

struct LogRequest {
    acquisition::PortChoice Port;
    int Number = 0;  // the catalogue number
    // An instrument that is connected by its own choice, not probed on a port (a sigrok
    // device): false, with the reason last in the memo, when it could not be.
    std::function<bool(core::AppState&, core::IMemoSink&)> ConnectOwn;
    double Interval = 1.0;
    long long Count = 1;
    QString Output;  // a graph file (.DAT)
};

// Prints "point: k x y" per point as it comes, then the save's lines. Exit 0 saved with at
// least one point; 1 not connected, no point, fewer points than Count without a stop being
// asked (what was taken is saved), or the save failed; 2 an interval below the instrument's
// smallest (Err then the problem alone).
expr::VerbOutput LogInstrument(core::AppState& state, core::MeasurementCycle& cycle,
                               const LogRequest& request, const LogSeams& seams);

}  // namespace velora::files
