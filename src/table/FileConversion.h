#pragma once
// One file kind into another with the program's own readers and writers ("velora-cli
// convert"):
// .DAT/.MUS -> .TXT/.CSV (the table the graph reader fills), .TXT/.CSV -> .DAT (x the first
// numeric column, y the next ones, at most ten, as "&Graf..." copies them), .TXT <-> .CSV, and
// .WAV -> .LYD.

#include <QString>
#include <functional>

#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::table {

// Prints kind (of out), points (rows, points or samples written), columns and cut (rows or
// samples of in that were not kept). Exit code 0 success, 1 a file that cannot be read or
// written, 2 a pair that is not converted (Err then the problem alone).
// fitAxes fits the axis frame to the new graph before a .DAT is written (the window does it
// through its graph view), so the file opens with its points in sight.
expr::VerbOutput ConvertFile(core::AppState& state, const QString& in, const QString& out,
                             const std::function<void(core::AppState&)>& fitAxes = {});

// The "&Graf..." choice of the conversion: x the first numeric column, y the next numeric ones
// (at most ten), every row; columns without a name and with nothing but zeros are passed over.
// No x column: XColumn is 0; no y column: YColumns is empty.
struct GraphColumnsForm;
GraphColumnsForm FirstNumericColumns(const core::AppState& state);

}  // namespace velora::table
