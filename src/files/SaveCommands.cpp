/*
 * Saves the measurements under the task file's name or a chosen one. It picks .DAT for graph data,
 * .WAV for sound at a standard rate and .LYD for other sound. The save commands derive the name
 * with WithExtension and ask before overwriting an existing file unless MayReplaceWithoutAsking
 * holds. They write through SaveData and only then move DataFileName. AskSaveName gives the
 * dialog's answer the chosen type's extension and records it as the replaceable target.
 */
#include "files/SaveCommands.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/AppState.h"
#include "core/MessageDialog.h"
#include "files/DataFileSave.h"
#include "files/DataFileState.h"
#include "files/DataFileText.h"
#include "files/DataFilesOf.h"
#include "files/TaskFiles.h"
#include "files/WaveFile.h"

namespace velora::files {

namespace {

// For example, ".DAT" gives "Velora opgaver (*.DAT)".
QString SaveFilter(const QString& ext) {
    return QStringLiteral("Velora opgaver (*") + ext + QLatin1Char(')');
}

// Where a save dialog starts: the task file's name with the new extension, else the configured
// folder.
QString ProposedName(core::AppState& state, const QString& ext) {
    const QString& name = DataFilesOf(state).DataFileName;
    // With "/m/run.MUS" and ".DAT" the dialog starts at "/m/run.DAT".
    return name.isEmpty() ? state.Config.InitialFolder : WithExtension(name, ext);
}

}  // namespace

QString SaveExtension(const core::MeasurementStore& store) {
    // No sound samples means graph data; sound goes to .WAV only at a standard rate, and to .LYD
    // otherwise.
    if (store.SoundCount < 1)
        return QStringLiteral(".DAT");
    return IsStandardSoundRate(store.SoundInterval) ? QStringLiteral(".WAV")
                                                    : QStringLiteral(".LYD");
}

// Only a dot after the last '/' starts an extension. So "/a/b.dat" with ".DAT" stays as it is (the
// match ignores case), "/a/b.mus" becomes "/a/b.DAT", "/a.x/b" becomes "/a.x/b.DAT", and an empty
// path gives ".DAT".
QString WithExtension(const QString& path, const QString& ext) {
    if (path.isEmpty())
        return ext;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? path.left(dot) : path;
    if (dot > slash && path.mid(dot).compare(ext, Qt::CaseInsensitive) == 0)
        return path;
    return stem + ext;
}

bool AskOverwrite(core::AppState& state, TaskFiles& files, const QString& path,
                  const QString& previousPath) {
    // A file that does not exist needs no question.
    if (!QFile::exists(path))
        return true;
    const int answer = core::MessageDialog(state, QStringLiteral("Fil findes, overskriv?"),
                                           core::KindInformation, core::BtnYes | core::BtnNo);
    if (answer == core::ResultYes)
        return true;
    // On any answer but Yes the caption returns to the previous task file, if there is one, and
    // the save is abandoned.
    if (!previousPath.isEmpty())
        ShowTaskCaption(state, files, previousPath);
    return false;
}

bool SaveData(core::AppState& state, TaskFiles& files, const QString& path) {
    DataFileState& data = DataFilesOf(state);
    // The separator comes from the configuration on every save, even one that stops at the
    // empty-data question.
    data.Separator = SaveSeparator(state.Config);
    if (state.Store.PointCount == 0) {
        const int answer = core::MessageDialog(state, QStringLiteral("Der er ingen data, afbryd"),
                                               core::KindWarning, core::BtnYes | core::BtnNo);
        // The question is whether to abort. Only No goes on to write the empty file; Yes or any
        // other answer aborts with OperationFailed = 1.
        if (answer != core::ResultNo) {
            state.Store.OperationFailed = 1;
            return false;
        }
    }
    if (!WriteDataFile(state, data, path, data.Separator)) {
        state.Store.OperationFailed = 1;
        core::MessageDialog(state, QStringLiteral("Fejl, data ikke gemt!"), core::KindInformation,
                            core::BtnOK);
        return false;
    }
    // After a successful write the path becomes the replaceable target and the caption names it;
    // DataFileName is left to the caller.
    files.ReplaceableTarget = path;
    ShowTaskCaption(state, files, path);
    return true;
}

QString AskSaveName(core::AppState& state, TaskFiles& files, const QString& title,
                    const QString& ext) {
    return AskSaveName(state, files, title, {{SaveFilter(ext), ext}});
}

QString AskSaveName(core::AppState& state, TaskFiles& files, const QString& title,
                    const std::vector<SaveType>& types) {
    // With no types no dialog opens, and the empty name means nothing was chosen.
    if (types.empty())
        return {};
    QStringList filters;
    for (const SaveType& type : types)
        filters << type.Filter;
    // The dialog proposes a name with the first type's extension, lists the filters joined by
    // ";;", and starts at filter 0.
    core::FileDialogRequest request{title, ProposedName(state, types.front().Extension),
                                    filters.join(QStringLiteral(";;")), 0};
    const QString chosen = state.FileDialogs().SaveFileName(request);
    // An empty answer is a cancel.
    if (chosen.isEmpty())
        return {};
    // The filter index is clamped into the list: 5 with two types picks the second type, and -1
    // picks the first.
    const auto index = static_cast<std::size_t>(
        std::clamp<int>(request.FilterIndex, 0, static_cast<int>(types.size()) - 1));
    const QString name = WithExtension(chosen, types[index].Extension);
    // The dialog asked about the name as typed; a name we changed it has not seen.
    if (name != chosen && !AskOverwrite(state, files, name, DataFilesOf(state).DataFileName)) {
        return {};
    }
    // The returned name is kept as files.ReplaceableTarget.
    files.ReplaceableTarget = name;
    return name;
}

bool SaveDataCommand(core::AppState& state, TaskFiles& files) {
    DataFileState& data = DataFilesOf(state);
    const QString ext = SaveExtension(state.Store);
    // The store's FileExtension is set even when the save later fails or is declined.
    state.Store.FileExtension = ext;
    // With no task file yet, saving is the same as Save As.
    if (data.DataFileName.isEmpty())
        return SaveDataAsCommand(state, files);
    const QString name = WithExtension(data.DataFileName, ext);
    // The question comes only when MayReplaceWithoutAsking refuses. For example, a .MUS task saved
    // as graph data becomes a .DAT file, which may already exist.
    if (!MayReplaceWithoutAsking(files, name) &&
        !AskOverwrite(state, files, name, data.DataFileName)) {
        return false;
    }
    if (!SaveData(state, files, name))
        return false;
    // The task file name moves to the saved name only after the write succeeded.
    data.DataFileName = name;
    return true;
}

bool SaveDataAsCommand(core::AppState& state, TaskFiles& files) {
    const QString ext = SaveExtension(state.Store);
    state.Store.FileExtension = ext;
    const QString name = AskSaveName(state, files, QStringLiteral("Gem data som..."), ext);
    // An empty name means the dialog was cancelled or the overwrite was refused.
    if (name.isEmpty())
        return false;
    if (!SaveData(state, files, name))
        return false;
    DataFilesOf(state).DataFileName = name;
    return true;
}

}  // namespace velora::files
