/*
 * Looks up a list file from the configured start folder. When it is not found, it shows a message
 * naming the file and returns the empty path.
 */
#include "files/ListFiles.h"

#include "core/AppState.h"
#include "core/MessageDialog.h"
#include "core/text/SharedDataFiles.h"

namespace velora::files {

QString FindListFileOrSay(core::AppState& state, const QString& name) {
    const QString path = core::text::FindListFile(state.Config.StartFolder, name);
    if (path.isEmpty()) {
        core::MessageDialog(state, name + QStringLiteral(" ikke fundet"), core::KindInformation,
                            core::BtnOK);
    }
    return path;
}

}  // namespace velora::files
