#pragma once
// "&Hent Opgave ...": the open dialog, and the dispatcher that reads a task file by its
// extension and then sets up the window for it. The task file's name changes, and the window
// switches, only when the file was read.

#include <QString>
#include <QStringList>

namespace velora::core {
class AppState;
}

namespace velora::files {

struct TaskFiles;

// The open dialog's file types, in their order.
QStringList OpenFilters();
// True when the open dialog's entry index is the picture series ("Billedserie: *.jpg"): the
// dialog then takes several files.
bool IsSeriesFilter(int filterIndex);

// Reads the file by its extension: graph (".DAT", ".MUS") and sound (".LYD") files here, tables,
// WAVE files and pictures through the hooks. On success DataFileName := path, the caption names
// the file, the status bar shows the cut report (or nothing) and the Opened hook runs; on failure
// the message has been shown, OperationFailed = 1 and nothing else changed. The mode is not
// chosen here (ChooseModeAfterOpening does that).
bool LoadTaskFile(core::AppState& state, TaskFiles& files, const QString& path);

// LoadTaskFile, then the face after opening (analysis, titration, sound, picture or the table).
bool OpenDataFile(core::AppState& state, TaskFiles& files, const QString& path);

// "&Hent Opgave ...": asks the file ("Hent opgave:") in the folder and type shown last, then
// whether unsaved data may go (core::MayReplaceData), opens it and remembers its folder. True
// when a file was opened.
bool OpenTaskCommand(core::AppState& state, TaskFiles& files);

}  // namespace velora::files
