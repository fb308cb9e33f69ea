/*
 * Creates the state's data-file state on the first call, with the deleter defined here, and
 * returns that same object on every later call.
 */
#include "files/DataFilesOf.h"

#include "core/AppState.h"
#include "files/DataFileState.h"

namespace velora::files {

namespace {
void DeleteDataFiles(DataFileState* files) {
    delete files;
}
}  // namespace

DataFileState& DataFilesOf(core::AppState& state) {
    if (!state.DataFiles)
        state.DataFiles = {new DataFileState(), &DeleteDataFiles};
    return *state.DataFiles;
}

}  // namespace velora::files
