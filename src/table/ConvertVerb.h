#pragma once
// The command line's "convert" verb: one file kind into another with the program's own readers
// and writers.
//   velora-cli convert IN OUT
// .DAT/.MUS -> .TXT/.CSV (the table the graph reader fills), .TXT/.CSV -> .DAT (x the first
// numeric column, y the next ones, at most ten, as "&Graf..." copies them), .TXT <-> .CSV, and
// .WAV -> .LYD.

#include <QStringList>
#include <functional>

#include "expr/EvalVerb.h"

namespace velora::core {
class AppState;
}

namespace velora::table {

// args are the words after "convert". Prints kind (of OUT), points (rows, points or samples
// written), columns and cut (rows or samples of IN that were not kept). Exit code 0 success,
// 1 a file that cannot be read or written, 2 usage or a pair that is not converted.
// fitAxes fits the axis frame to the new graph before a .DAT is written (the window does it
// through its graph view), so the file opens with its points in sight.
expr::VerbOutput RunConvertVerb(core::AppState& state, const QStringList& args,
                                const std::function<void(core::AppState&)>& fitAxes = {});

// The "&Graf..." choice of the conversion: x the first numeric column, y the next numeric ones
// (at most ten), every row; columns without a name and with nothing but zeros are passed over.
// No x column: XColumn is 0; no y column: YColumns is empty.
struct GraphColumnsForm;
GraphColumnsForm FirstNumericColumns(const core::AppState& state);

}  // namespace velora::table
