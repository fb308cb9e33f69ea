#pragma once
// Two to eight instruments measured together ("velora-cli log" with several --port/--apparatus
// pairs): each pair is connected into its port's slot as "Tilslut" of the multi-instrument
// dialogs does, the run is kind 24 (two) or 37 (more) through the program's cycle on the real
// clock, and the table is saved row by row as "Gem tabel løbende" saves it.

#include <QString>
#include <vector>

#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::acquisition {
class SlotReadingSource;
struct StartStepSettings;
}  // namespace velora::acquisition

namespace velora::files {

class ContinuousSaver;
struct LogSeams;

struct MultiLogParts {
    acquisition::SlotReadingSource& Slots;
    acquisition::StartStepSettings& Settings;
    ContinuousSaver& Saver;
};

struct InstrumentPair {
    QString Port;  // COMn or a device path, which takes the next COM number no pair names
    int Number = 0;
};

struct MultiLogRequest {
    std::vector<InstrumentPair> Pairs;  // two to eight
    double Interval = 1.0;
    long long Count = 1;  // 1..MultiCountLimit
    QString Output;       // a table file (.TXT)
};

// Prints "row: k t v1 v2 ..." per row, then "rows: N" and "file: OUT.TXT". Exit 0 with at least
// one row saved; 1 not connected, no row or the save failed; 2 ports or values the run cannot
// take (Err then the problem alone).
expr::VerbOutput LogInstruments(core::AppState& state, core::MeasurementCycle& cycle,
                                const MultiLogParts& parts, const MultiLogRequest& request,
                                const LogSeams& seams);

}  // namespace velora::files
