/*
 * Forwards a task file named to the hooks into LoadTaskFile, using the hooks' own TaskFiles.
 */
#include "files/OpenTaskHooks.h"

#include "files/OpenCommands.h"

namespace velora::files {

bool OpenTaskHooks::OpenTaskFile(core::AppState& state, const QString& path) {
    return LoadTaskFile(state, m_files, path);
}

}  // namespace velora::files
