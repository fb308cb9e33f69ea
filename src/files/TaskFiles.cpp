/*
 * Shows the task file in the main window's caption, or forgets it, and decides whether a path may
 * be overwritten without asking by comparing it with the stored replaceable target.
 */
#include "files/TaskFiles.h"

#include <QFileInfo>

#include "core/AppState.h"
#include "files/DataFileState.h"
#include "files/DataFilesOf.h"

namespace velora::files {

void ShowTaskCaption(core::AppState& state, TaskFiles& files, const QString& path) {
    if (!files.Hooks.SetCaption)
        return;
    files.Hooks.SetCaption(QStringLiteral("Velora - ") + QFileInfo(path).fileName() +
                           QStringLiteral(" - ") + state.Shell.OwnerLine);
}

void ForgetTaskFile(core::AppState& state, TaskFiles& files) {
    DataFilesOf(state).DataFileName.clear();
    files.ReplaceableTarget.clear();
    if (files.Hooks.SetCaption) {
        files.Hooks.SetCaption(QStringLiteral("Velora - ikke gemt - ") + state.Shell.OwnerLine);
    }
}

bool MayReplaceWithoutAsking(const TaskFiles& files, const QString& path) {
    if (files.ReplaceableTarget.isEmpty())
        return false;
    // Absolute paths are compared, so a relative and an absolute name of one file match; an empty
    // target never matches.
    return QFileInfo(files.ReplaceableTarget).absoluteFilePath() ==
           QFileInfo(path).absoluteFilePath();
}

}  // namespace velora::files
