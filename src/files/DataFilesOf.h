#pragma once
// The data-file state of a program state: made on first use and owned by the state, which
// knows only its name, so that core does not depend on the files subsystem.

namespace velora::core {
class AppState;
}

namespace velora::files {

struct DataFileState;

DataFileState& DataFilesOf(core::AppState& state);

}  // namespace velora::files
