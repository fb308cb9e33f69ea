#pragma once
// The command line's "log" verb with two to eight instruments: each --port/--apparatus pair is
// connected into its port's slot as "Tilslut" of the multi-instrument dialogs does, the run is
// kind 24 (two) or 37 (more) through the program's cycle on the real clock, and the table is
// saved row by row as "Gem tabel løbende" saves it.
//   velora-cli log --port P --apparatus N --port P --apparatus N ... --interval S --count N
//                  -o OUT.TXT

#include <QStringList>

#include "expr/EvalVerb.h"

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

// True when args hold more than one --port.
bool AsksSeveralInstruments(const QStringList& args);

// Prints "row: k t v1 v2 ..." per row, then "rows: N" and "file: OUT.TXT". Exit 0 with at least
// one row saved; 1 not connected, no row or the save failed; 2 usage.
expr::VerbOutput RunMultiLogVerb(core::AppState& state, core::MeasurementCycle& cycle,
                                 const MultiLogParts& parts, const QStringList& args,
                                 const LogSeams& seams);

}  // namespace velora::files
