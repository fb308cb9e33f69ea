#pragma once
// What the open and save commands keep between calls and need from the windows: the folder and
// file type the open dialog showed last, the one file that may be replaced without asking, and
// the hooks for files that other readers handle and for the main window. Owned by main (or a
// command-line verb) beside the state.

#include <QString>
#include <QStringList>
#include <functional>

#include "core/MainWindowRules.h"

namespace velora::core {
class AppState;
}

namespace velora::files {

struct OpenedTask {
    QString Path;
    core::TaskKind Kind = core::TaskKind::Unknown;
    bool MemoFilled = false;  // the file put lines into the memo: show the memo window
};

struct TaskFileHooks {
    // Readers of the files this subsystem does not read itself; true when the file was loaded.
    // Unset: the file is refused with a message.
    std::function<bool(core::AppState&, const QString& path)> ReadTableFile;  // ".TXT", ".CSV"
    std::function<bool(core::AppState&, const QString& path)> ReadWaveFile;   // ".WAV"
    std::function<bool(core::AppState&, const QString& path)> LoadPicture;    // ".JPG", ".JPE"
    // The main window's caption.
    std::function<void(const QString& caption)> SetCaption;
    // After a file was loaded: the window shows the title, the memo or the table.
    std::function<void(core::AppState&, const OpenedTask&)> Opened;
};

struct TaskFiles {
    TaskFileHooks Hooks;
    // The file that may be replaced without a question: the name picked in a save dialog (which
    // asked itself), a file this program wrote, or a file of our own formats that was opened.
    QString ReplaceableTarget;
    QString OpenFolder;       // the open dialog starts here
    int OpenFilterIndex = 0;  // and shows this file type
    // The picture series: chosen with the filter "Billedserie", stepped through by "Næste".
    bool PictureSeries = false;
    QStringList SeriesFiles;
    int PictureNumber = 1;  // 1-based, of the shown picture among SeriesFiles
};

// "Velora - " + file name (without folder) + " - " + OwnerLine, through the caption hook.
void ShowTaskCaption(core::AppState& state, TaskFiles& files, const QString& path);

// A run's new data: no task file (so "&Gem data" asks for a name and replaces nothing), and the
// caption says that they are not saved.
void ForgetTaskFile(core::AppState& state, TaskFiles& files);

// True when path names the same file as ReplaceableTarget.
bool MayReplaceWithoutAsking(const TaskFiles& files, const QString& path);

}  // namespace velora::files
