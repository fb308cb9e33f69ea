#pragma once
// What a data, table or sound file holds, read the way "&Hent Opgave ..." reads it, one
// "name: value" pair a line: the report of "velora-cli info".

#include <QString>

#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::files {

// Exit code 0 read, 1 a file that cannot be read. The frame is the one the file gives, or the
// autoscaled one when it gives none.
expr::VerbOutput ReportFileInfo(core::AppState& state, const QString& path);

}  // namespace velora::files
