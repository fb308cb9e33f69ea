/*
 * Saves the table under the task file's name or under a name asked for. After a write succeeds,
 * the written path becomes the task file and the replaceable target, and it names the caption. The
 * chosen extension decides between the ".CSV" and the ".TXT" form.
 */
#include "files/TableSaveCommands.h"

#include "core/AppState.h"
#include "files/DataFileState.h"
#include "files/DataFilesOf.h"
#include "files/SaveCommands.h"
#include "files/TableFile.h"
#include "files/TaskFiles.h"

namespace velora::files {

bool SaveTable(core::AppState& state, TaskFiles& files, const QString& path) {
    if (!WriteTableFile(state, path))
        return false;
    // Reached only after a successful write, so a failed save leaves the task file and the target
    // as they were.
    DataFilesOf(state).DataFileName = path;
    files.ReplaceableTarget = path;
    ShowTaskCaption(state, files, path);
    return true;
}

bool SaveTableCommand(core::AppState& state, TaskFiles& files) {
    const QString& task = DataFilesOf(state).DataFileName;
    if (task.isEmpty())
        return SaveTableAsCommand(state, files);
    // Any task name not ending in ".CSV" is saved with ".TXT".
    const QString ext = IsCsvFileName(task) ? QStringLiteral(".CSV") : QStringLiteral(".TXT");
    state.Store.FileExtension = ext;
    const QString name = WithExtension(task, ext);
    // The question is skipped when name is the replaceable target; a refusal returns false and
    // nothing is written.
    if (!MayReplaceWithoutAsking(files, name) && !AskOverwrite(state, files, name, task))
        return false;
    return SaveTable(state, files, name);
}

bool SaveTableAsCommand(core::AppState& state, TaskFiles& files) {
    const QString name =
        AskSaveName(state, files, QStringLiteral("Gem tabel som..."),
                    {{QStringLiteral("Velora opgaver (*.TXT)"), QStringLiteral(".TXT")},
                     {QStringLiteral("CSV semikolon (*.csv)"), QStringLiteral(".CSV")}});
    if (name.isEmpty())
        return false;
    state.Store.FileExtension =
        IsCsvFileName(name) ? QStringLiteral(".CSV") : QStringLiteral(".TXT");
    return SaveTable(state, files, name);
}

}  // namespace velora::files
