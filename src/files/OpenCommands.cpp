/*
 * Opens task files. OpenTaskCommand shows the open dialog with the filters from OpenFilters and
 * follows the filter the user ends on. For a picture series it opens the first of the chosen
 * files, sorted. OpenDataFile loads a file through LoadTaskFile and then sets the mode for its
 * kind. LoadTaskFile sends each file by extension or kind either to a hook that another part of
 * the program installs or to ReadDataFile. Success or failure is reported both as the return value
 * and in state.Store.OperationFailed.
 */
#include "files/OpenCommands.h"

#include <QFileInfo>
#include <algorithm>

#include "core/AppState.h"
#include "core/MainWindowRules.h"
#include "core/MessageDialog.h"
#include "core/StoreOperations.h"
#include "files/DataFileSave.h"
#include "files/DataFileState.h"
#include "files/DataFilesOf.h"
#include "files/TaskFiles.h"

namespace velora::files {

namespace {

// Shows the text as an information message and raises OperationFailed. It returns false so that
// callers can return it directly.
bool Refuse(core::AppState& state, const QString& text) {
    core::MessageDialog(state, text, core::KindInformation, core::BtnOK);
    state.Store.OperationFailed = 1;
    return false;
}

// A file that another part of the program reads: through its hook, or refused while that
// reader is not there.
bool ReadThroughHook(core::AppState& state,
                     const std::function<bool(core::AppState&, const QString&)>& hook,
                     const QString& path, const QString& refusal) {
    if (!hook)
        return Refuse(state, refusal);
    // The flag is cleared so that a failure left over from earlier is not taken as this hook's. A
    // hook that returns true but raises the flag has still failed.
    state.Store.OperationFailed = 0;
    if (hook(state, path) && !state.Store.OperationFailed)
        return true;
    state.Store.OperationFailed = 1;
    return false;
}

// Graph and sound files are read here; what they contain replaces the task.
bool ReadOwnFile(core::AppState& state, const QString& path, bool& memoFilled) {
    DataFileState& data = DataFilesOf(state);
    state.Store.OperationFailed = 0;
    const ReadOutcome outcome = ReadDataFile(state, data, path);
    // On failure nothing of the outcome is applied, so the status text and memoFilled stay as they
    // were.
    if (!outcome.Ok) {
        state.Store.OperationFailed = 1;
        return false;
    }
    state.Store.StatusText = outcome.StatusText;
    state.Status().ShowMessage(state.Store.StatusText);
    memoFilled = outcome.MemoFilled;
    return true;
}

}  // namespace

QStringList OpenFilters() {
    // The index of the chosen filter is kept in TaskFiles::OpenFilterIndex, so entries are matched
    // by their text (see IsSeriesFilter) rather than by their position.
    return {
        QStringLiteral("Veloraopgaver:  * dat,*.txt *.wav, *.lyd,*.jpg "
                       "(*.DAT *.LYD *.TXT *.WAV *.JPG *.JPE)"),
        QStringLiteral("Graf (Velora): *.dat (*.DAT)"),
        QStringLiteral("Tabel (Velora): *.txt (*.TXT)"),
        QStringLiteral("Lydfiler: *.wav (*.WAV)"),
        QStringLiteral("Billeder: *.jpg (*.JPG *.JPE)"),
        QStringLiteral("Tabel (semikolon): *.csv (*.CSV)"),
        QStringLiteral("Billedserie: *.jpg (*.JPG *.JPE)"),
    };
}

bool LoadTaskFile(core::AppState& state, TaskFiles& files, const QString& path) {
    const QString ext = QFileInfo(path).suffix().toUpper();
    const core::TaskKind kind = core::TaskKindOfPath(path);
    bool memoFilled = false;
    bool ok = false;
    bool ours = false;
    // Order matters: WAV is tested by extension before the kind from the path, pictures and tables
    // come next, and only then the program's own DAT, MUS and LYD files. Anything else is refused.
    if (ext == QStringLiteral("WAV")) {
        ok = ReadThroughHook(state, files.Hooks.ReadWaveFile, path,
                             QStringLiteral("Lydfiler (.WAV) kan ikke hentes endnu"));
    } else if (kind == core::TaskKind::Picture) {
        ok = ReadThroughHook(state, files.Hooks.LoadPicture, path,
                             QStringLiteral("Billeder kan ikke hentes endnu"));
    } else if (kind == core::TaskKind::Table) {
        ok = ReadThroughHook(state, files.Hooks.ReadTableFile, path,
                             QStringLiteral("Tabelfiler kan ikke hentes endnu"));
        // Only tables and the program's own files become the ReplaceableTarget; after opening a
        // WAV file or a picture the target is empty.
        ours = ok;
    } else if (ext == QStringLiteral("DAT") || ext == QStringLiteral("MUS") ||
               ext == QStringLiteral("LYD")) {
        ok = ReadOwnFile(state, path, memoFilled);
        ours = ok;
    } else {
        ok = Refuse(state, QStringLiteral("ukendt dataformat"));
    }
    if (!ok)
        return false;

    // Set for every kind that opened, including those read through hooks.
    DataFilesOf(state).DataFileName = path;
    files.ReplaceableTarget = ours ? path : QString();
    ShowTaskCaption(state, files, path);
    // The Opened hook is optional and, when present, is called only after a successful load.
    if (files.Hooks.Opened)
        files.Hooks.Opened(state, {path, kind, memoFilled});
    return true;
}

bool OpenDataFile(core::AppState& state, TaskFiles& files, const QString& path) {
    if (!LoadTaskFile(state, files, path))
        return false;
    const core::TaskKind kind = core::TaskKindOfPath(path);
    // The mode follows the kind of the path, not what the reader found in the file. A sound file
    // also turns off autoscaling when a run starts.
    core::ChooseModeAfterOpening(state, kind);
    if (kind == core::TaskKind::Sound)
        state.Run.AutoscaleOnStart = false;
    return true;
}

bool IsSeriesFilter(int filterIndex) {
    // Recognised by its text: the list has had entries added before it over time.
    const QStringList filters = OpenFilters();
    return filterIndex >= 0 && filterIndex < filters.size() &&
           filters[filterIndex].startsWith(QStringLiteral("Billedserie"));
}

bool OpenTaskCommand(core::AppState& state, TaskFiles& files) {
    const QString folder =
        files.OpenFolder.isEmpty() ? state.Config.InitialFolder : files.OpenFolder;
    core::FileDialogRequest request{QStringLiteral("Hent opgave:"), folder,
                                    OpenFilters().join(QStringLiteral(";;")),
                                    files.OpenFilterIndex};
    // multiple comes from the filter that was selected before the dialog opened; the user may pick
    // another one inside it.
    const bool multiple = IsSeriesFilter(files.OpenFilterIndex);
    QStringList paths;
    if (multiple)
        paths = state.FileDialogs().OpenFileNames(request);
    else if (const QString path = state.FileDialogs().OpenFileName(request); !path.isEmpty())
        paths << path;
    files.OpenFilterIndex = request.FilterIndex;
    const bool series = IsSeriesFilter(files.OpenFilterIndex);
    files.PictureSeries = series;
    // The filter changed during the dialog, so any series state is dropped. When the user switched
    // to the series filter, the single-file dialog gave no list, so the command stops and asks for
    // the dialog to be opened again. When the user switched away from it, the one chosen file
    // opens as a single task.
    if (series != multiple) {
        files.SeriesFiles.clear();
        files.PictureNumber = 1;
        if (series) {
            // The dialog that was open takes one file; the series needs it opened again.
            core::MessageDialog(state, QStringLiteral("Vælg Annuler og Åben igen"),
                                core::KindInformation, core::BtnOK);
            state.Marked.RectMarked = false;
            return false;
        }
    }
    bool opened = false;
    // The question about replacing the current data is asked only when a file was chosen.
    if (!paths.isEmpty() && core::MayReplaceData(state)) {
        if (series) {
            // A series is sorted by name, ignoring case, and the file that opens is the first one
            // after sorting.
            std::sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
                return QString::compare(a, b, Qt::CaseInsensitive) < 0;
            });
            files.SeriesFiles = paths;
            files.PictureNumber = 1;
        }
        opened = OpenDataFile(state, files, paths.front());
        if (opened)
            files.OpenFolder = QFileInfo(paths.front()).absolutePath();
    }
    // The rectangle mark is cleared on every way out of the command.
    state.Marked.RectMarked = false;
    return opened;
}

}  // namespace velora::files
